#include "game/level/LevelText.h"
#include "engine/text/LocalizationTable.h"

namespace mk {

std::string levelText(const std::string& key) {
    auto text = localization().lookup(key);
    return text ? replaceLineBreaks(*text) : key;
}

} // namespace mk
