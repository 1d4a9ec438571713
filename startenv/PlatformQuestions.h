#pragma once

#include "startenv/DisplayQuestion.h"

#include <cstdint>
#include <string>

// What the platform choice asks of the machine it starts on; MachineQuestions asks this machine.
class PlatformQuestions {
public:
    virtual ~PlatformQuestions() = default;

    // What the X server of `display` answers (DisplayQuestion::x).
    virtual DisplayQuestion::XAnswer x(std::string const& display) = 0;
    // Whether a Wayland compositor answers on `display` (DisplayQuestion::waylandAnswers).
    virtual bool waylandAnswers(std::string const& display, std::string const& runtimeFolder) = 0;
    // Whether this Qt has a platform plugin of `key` (PlatformPlugins::has).
    virtual bool hasPlugin(std::string const& key) = 0;
    // Whether Qt starts the platform `entry` and makes a window on it (PlatformTrial).
    virtual bool showsAWindow(std::string const& entry) = 0;
    // Why the TCP port cannot be listened on; empty where it can (ListeningPort::whyNot).
    virtual std::string whyPortCannotListen(std::uint16_t port) = 0;
};
