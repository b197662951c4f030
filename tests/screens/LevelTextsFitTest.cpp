// Every text of the level in every language, laid out with the game's fonts into the box that shows
// it: none is drawn below the smallest size, and none spills out of its box. A long translation
// wraps onto more lines before it shrinks; a box that cannot hold it must grow.
#include "backends/sdl/FontMetrics.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/scenes/LevelLayoutFixture.h"
#include "game/support/Translate.h"
#include <functional>
#include <map>
#include <set>
#include <string_view>

namespace mk::test {
namespace {

constexpr float kSmallestText = 21; // canvas pixels: 14 on a 1280 x 720 window
constexpr std::string_view kKeyStart = "Localization.";

sdl::FontMetrics& fonts() {
    static sdl::FontMetrics metrics;
    return metrics;
}

// Where each key of the language files is shown, by the name it carries after "Localization.".
enum class Box {
    CardName,
    Information,
    HeroName,
    Banner,
    ResultLine,
    ResultTitle,
    Label,
    Composed,
    Elsewhere
};

Box boxOf(std::string_view name) {
    for (std::string_view menus : {"menu_", "settings_", "credits_", "update_", "languageName"})
        if (name.starts_with(menus)) return Box::Elsewhere; // the main menu's and its windows'
    if (name == "nameSeparator") return Box::Composed;      // between a relic's name and description
    if (name == "level") return Box::Banner;
    if (name == "result_win" || name == "result_lose") return Box::ResultTitle;
    if (name.starts_with("result_") && name != "result_menu") return Box::ResultLine;
    if (name.starts_with("hero_")) return name.ends_with("_desc") ? Box::Information : Box::HeroName;
    if (name.ends_with("_desc") || name.starts_with("enemy_") || name.starts_with("boss_") ||
        name.starts_with("info") || name == "skill_biteStrength" || name == "vampire_bite")
        return Box::Information;
    if (name.starts_with("relic_")) return Box::Composed; // a name: shown with its description, or on a card
    if (name.starts_with("card_") || name.starts_with("armor_") || name.starts_with("spell_") ||
        name == "boss")
        return Box::CardName;
    return Box::Label; // a translated label of the scene
}

class LevelTextsFitTest : public LevelLayoutTest {
  protected:
    LevelTextsFitTest() { host.textMetrics = &fonts(); }

    // Lays `shown` into the text element as it is drawn and reports a size below the smallest or
    // lines outside the box.
    void expectFits(Text& element, const std::string& shown, const std::string& what) {
        element.text = shown;
        std::vector<DrawCommand> drawn;
        element.emit(drawn);
        ASSERT_FALSE(drawn.empty()) << what << " draws nothing";
        const DrawText& d = drawn.back().text;
        const Vec2 block = fonts().measureText(d.font, d.size, d.runs);
        const Vec2 box{std::abs(d.quad.size.x), std::abs(d.quad.size.y)};
        EXPECT_GE(d.size + 0.01f, kSmallestText)
            << what << " is drawn at " << d.size << " px: \"" << shown << "\"";
        EXPECT_LE(block.x * d.scaleX, box.x + 1) << what << " is wider than its box: \"" << shown << "\"";
        EXPECT_LE(block.y, box.y + 1) << what << " is taller than its box: \"" << shown << "\"";
    }

    // Shows the windows and offers so their labels are translated too.
    void showEveryWindow() {
        SceneObject* canvas = engine.find("LevelCanvas");
        ASSERT_NE(canvas, nullptr);
        for (const char* name : {"ResultChoice", "ResultShop", "Skip"})
            if (SceneObject* o = canvas->findChild(name)) o->setActive(true);
        if (SceneObject* windows = canvas->findChild("Windows"))
            for (const auto& window : windows->children())
                window->setActive(true);
        host.step(engine);
    }
};

TEST_F(LevelTextsFitTest, EveryTextInEveryLanguageFitsItsBoxAtTheSmallestSizeOrLarger) {
    ASSERT_TRUE(fonts().ok()) << "the game's fonts are missing (run scripts/setup.sh)";
    for (std::string_view language : kLanguageNames) {
        SCOPED_TRACE(std::string(language));
        dealFloor(21, 1, std::string(language));
        const LocalizationTable::Texts* texts = localization().texts(language);
        ASSERT_NE(texts, nullptr);
        auto text = [&](const std::string& key) {
            const auto it = texts->find(key);
            return it == texts->end() ? key : replaceLineBreaks(it->second);
        };

        ASSERT_FALSE(dungeon->allHandCards.empty());
        Card* card = dungeon->allHandCards.front().get();
        Text* information = services->information.get();
        ASSERT_TRUE(card && card->mainName && information && hero && hero->nameHero && hero->currentLevel);

        std::set<std::string> labels; // keys the scene's translated labels show
        showEveryWindow();
        std::vector<Translate*> translated;
        engine.find("LevelCanvas")->getComponentsInChildren(translated, true);
        for (Translate* t : translated) {
            labels.insert(t->textKey);
            Text* shown = t->plainText ? t->plainText.get() : t->richText.get();
            if (shown && shown->object().activeInHierarchy()) expectFits(*shown, shown->text, t->textKey);
        }

        for (const auto& [key, value] : *texts) {
            const std::string name = key.substr(kKeyStart.size());
            switch (boxOf(name)) {
            case Box::CardName:
                expectFits(*card->mainName, text(key), "the card name " + key);
                break;
            case Box::Information:
                expectFits(*information, formatArgument(text(key), "99"),
                           "the information panel with " + key);
                break;
            case Box::HeroName:
                expectFits(*hero->nameHero, text(key), "the hero name " + key);
                break;
            case Box::Banner:
                expectFits(*hero->currentLevel, text(key) + " 30/30", "the floor banner");
                expectFits(*hero->currentLevel, text("Localization.boss"),
                           "the floor banner on the boss floor");
                break;
            case Box::ResultLine:
                expectFits(*controller->resultTrovCardPlayed, text(key) + " 99:59:59",
                           "the result line " + key);
                break;
            case Box::ResultTitle:
                expectFits(*controller->resultTxt, text(key), "the result title " + key);
                break;
            case Box::Composed:
                if (name.starts_with("relic_") && !name.ends_with("_desc")) {
                    expectFits(*information,
                               text(key) + text("Localization.nameSeparator") + text(key + "_desc"),
                               "the information panel with the relic " + key);
                    expectFits(*card->mainName, text(key), "the card name " + key);
                }
                break;
            case Box::Label:
                EXPECT_TRUE(labels.contains(key))
                    << key << " is shown by no label of the level: give it its box";
                break;
            case Box::Elsewhere:
                break;
            }
        }
    }
}

} // namespace
} // namespace mk::test
