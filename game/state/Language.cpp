/*
 * Takes the language code from the platform at each call and lets it decide which localized
 * picture name is returned.
 */
#include "state/Language.h"

#include "state/GameManager.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"

#include <string>

bool Language::chinese() const
{
    const engine::Platform* platform = platform_ ? platform_ : engine::Director::shared().platform();
    if (!platform)
        return false;
    const std::string code = platform->deviceLanguage();
    // The third character must end the language part: zh-TW passes, a code such as zha does not.
    return code.size() >= 2 && (code[0] == 'z' || code[0] == 'Z') && (code[1] == 'h' || code[1] == 'H') &&
           (code.size() == 2 || code[2] == '-' || code[2] == '_');
}

const char* Language::image(const char* name) const { return GameManager::localeImage(name, chinese()); }
