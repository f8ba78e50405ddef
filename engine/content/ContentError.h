#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Bad content: the message names the file, the JSON path and what is wrong.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& jsonPath, const std::string& what)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + what),
          file_(file),
          jsonPath_(jsonPath),
          what_(what) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& problem() const { return what_; }

private:
    std::string file_, jsonPath_, what_;
};

}  // namespace Engine
