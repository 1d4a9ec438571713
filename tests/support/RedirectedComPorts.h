#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Points every serial port number the device library opens (1 to 299) through its KXAPI_COM<n>
// variable at a path in `folder` that does not exist, and the ports given at their paths, for as
// long as the object lives: a listing of the machine's serial ports then sees only those, and
// opens no device of the machine. The variables the caller had come back afterwards.
class RedirectedComPorts {
public:
    RedirectedComPorts(std::string const& folder, std::map<unsigned, std::string> const& ports);
    ~RedirectedComPorts();
    RedirectedComPorts(RedirectedComPorts const&) = delete;
    RedirectedComPorts& operator=(RedirectedComPorts const&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
