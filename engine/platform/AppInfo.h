#pragma once

#include <string_view>

namespace Engine {

// Who made the application and how it is installed, fixed by the build.
class AppInfo {
public:
    static std::string_view companyName();
    static std::string_view productName();
    // The installed application's own identifier, e.g. "com.vantorapps.skyling".
    static std::string_view packageIdentifier();
    static std::string_view version();
};

}  // namespace Engine
