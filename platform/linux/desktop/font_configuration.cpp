#include "font_configuration.h"

#include <QtGlobal>
#include <fontconfig/fontconfig.h>

namespace {

// The file that FONTCONFIG_FILE names, or fonts.conf, as fontconfig finds it.
bool HasConfigurationFile(FcConfig* config)
{
    FcChar8* file = FcConfigGetFilename(config, nullptr);
    FcStrFree(file);
    return file != nullptr;
}

bool HasCacheFolder(FcConfig* config)
{
    FcStrList* folders = FcConfigGetCacheDirs(config);
    if (!folders)
        return false;
    const bool any = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return any;
}

}  // namespace

void LoadFontConfiguration()
{
    if (qEnvironmentVariableIsSet("FC_DEBUG"))
        return;
    FcConfig* config = FcConfigCreate();
    if (!config)
        return;
    if (HasConfigurationFile(config) && FcConfigParseAndLoad(config, nullptr, FcTrue) && HasCacheFolder(config) &&
        FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}
