#pragma once

// The monitor speaks English only. The reasons of a failed file come from the environment's file
// failures, written in the environment's source language, Russian; the environment's English
// catalogue gives them in English.
class EnglishFileFailures {
public:
    // Installs the catalogue into the running application, once.
    static void install();
};
