/*
 * Hands out the constants of the generated or configured BuildSettings header, so callers need not
 * include that header themselves.
 */
#include "engine/platform/AppInfo.h"

#include "BuildSettings.h"

namespace Engine {

std::string_view AppInfo::companyName() {
    return BuildSettings::COMPANY_NAME;
}
std::string_view AppInfo::productName() {
    return BuildSettings::PRODUCT_NAME;
}
std::string_view AppInfo::packageIdentifier() {
    return BuildSettings::PACKAGE_ID;
}
std::string_view AppInfo::version() {
    return BuildSettings::VERSION;
}

}  // namespace Engine
