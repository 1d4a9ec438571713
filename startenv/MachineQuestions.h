#pragma once

#include "startenv/DisplayQuestion.h"
#include "startenv/PlatformQuestions.h"

#include <string>

// The platform choice's questions asked of this machine: its displays, Qt's plugin folders, its
// TCP ports, and a trial start of Qt, each bounded by the display question's bound.
class MachineQuestions : public PlatformQuestions {
public:
    // `pluginPathOption` is the value of Qt's option -platformpluginpath (empty for none),
    // `programPath` the program's file as the process was started with it.
    MachineQuestions(std::string pluginPathOption, std::string programPath, DisplayQuestion question = DisplayQuestion());

    DisplayQuestion::XAnswer x(std::string const& display) override;
    bool waylandAnswers(std::string const& display, std::string const& runtimeFolder) override;
    bool hasPlugin(std::string const& key) override;
    bool showsAWindow(std::string const& entry) override;
    std::string whyPortCannotListen(std::uint16_t port) override;

private:
    std::string _pluginPathOption;
    std::string _programPath;
    DisplayQuestion _question;
};
