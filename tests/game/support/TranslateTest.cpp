/*
 * Checks how Translate turns a text element's key into the current language's words, and how font
 * and size follow that language. The fixture swaps a small table into the shared localization, and
 * each test picks a language through the save store or the host's device language. Elements are
 * translated when spawned and when shown again, so a changed setting has no effect until then.
 * ChangeFont reads the language that Translate last set, which makes the order in which elements
 * are shown matter.
 */
#include "game/support/Translate.h"
#include "engine/platform/Log.h"
#include "engine/text/LocalizationTable.h"
#include "game/support/ChangeFont.h"
#include "game/support/SaveKeys.h"
#include "game/support/SupportFixture.h"
#include <algorithm>
#include <vector>

namespace mk {
namespace {

// The localization table is shared by the whole process, so the fixture copies it first and puts
// it back at the end; otherwise later tests would see these few keys.
class TranslateTest : public test::SupportTest {
  protected:
    TranslateTest() : savedTable(localization()) {
        LocalizationTable table;
        table.setLanguage("English", {{"Test.title", "Dungeon"}, {"Test.lines", "one<br>two"}});
        table.setLanguage("German", {{"Test.title", "Verlies"}, {"Test.lines", "eins<br>zwei"}});
        table.setLanguage("Japanese", {{"Test.title", "Dungeon-ja"}, {"Test.lines", "ichi<br>ni"}});
        table.setLanguage("Korean", {{"Test.title", "Dungeon-ko"}, {"Test.lines", "hana<br>dul"}});
        localization() = table;
    }
    ~TranslateTest() override { localization() = savedTable; }

    // Both pointers are borrowed from the engine and hold while the object lives.
    struct Element {
        Text* text;
        SceneObject* object;
    };
    // A text element authored with its key and size, carrying Translate (and ChangeFont when asked).
    Element element(const std::string& key, float size, bool rich, bool translate = true,
                    bool changeFont = false) {
        // The key is written as the element's own text, which is where Translate finds it. Without
        // Translate the text simply stays as given.
        auto object = std::make_unique<SceneObject>("Label");
        Text& text = object->addComponent<Text>();
        text.text = key;
        text.fontSize = size;
        text.bestFitMaxSize = size;
        text.rich = rich;
        if (translate) object->addComponent<Translate>();
        if (changeFont) {
            ChangeFont& change = object->addComponent<ChangeFont>();
            change.asianFont = "changefont-asian";
            change.startFont = "changefont-start";
        }
        SceneObject* live = engine.spawn(std::move(object));
        host.step(engine); // the element's first frame translates it once more
        return {&text, live};
    }
    // Switching the object off and on is what triggers a new translation; no frame has to pass
    // before the result can be read.
    static void showAgain(SceneObject* object) {
        object->setActive(false);
        object->setActive(true);
    }

    // Held by value: a reference would follow the replaced table and restore nothing.
    LocalizationTable savedTable;
};

// Italian falls back to English, while de-AT finds German despite its region. The second case
// depends on the first storing nothing, since a stored language would override the device.
TEST_F(TranslateTest, WithoutAStoredLanguageTheDeviceChoosesAndNothingIsStored) {
    struct Case {
        const char* device;
        const char* language;
        const char* shown;
    };
    for (const Case& c : {Case{"it", "English", "Dungeon"}, Case{"de-AT", "German", "Verlies"}}) {
        SCOPED_TRACE(c.device);
        host.language = c.device;
        Element e = element("Test.title", 20, false);
        EXPECT_EQ(e.text->text, c.shown);
        EXPECT_EQ(localization().currentLanguage(), c.language);
        EXPECT_EQ(SaveStore::shared().readString(keys::Language, "<absent>"), "<absent>");
    }
}

TEST_F(TranslateTest, AStoredNameOfNoGameLanguageIsLoggedOnceAndTheDeviceChooses) {
    host.language = "de-DE";
    // Names must match exactly: an unknown word, a wrong capital and a trailing space are all
    // refused.
    for (const char* stored : {"Klingon", "english", "German "}) {
        SCOPED_TRACE(stored);
        SaveStore::shared().writeString(keys::Language, stored);
        LogCapture log;
        Element plain = element("Test.title", 20, false);
        Element rich = element("Test.title", 20, true);
        showAgain(plain.object);
        EXPECT_EQ(plain.text->text, "Verlies");
        EXPECT_EQ(rich.text->text, "Verlies");
        EXPECT_EQ(localization().currentLanguage(), "German");
        const auto reports =
            std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
                // The quotes are part of the search, so the value with the trailing space has to
                // be reported exactly as stored.
                return line.find(std::string("\"") + stored + "\"") != std::string::npos;
            });
        EXPECT_EQ(reports, 1) << "one line for the value, however many texts are translated";
        EXPECT_EQ(SaveStore::shared().readString(keys::Language, ""), stored) << "the save is left as it is";
    }
}

TEST_F(TranslateTest, AsianLanguagesEnlargePlainTextsByHalfAndLeaveRichTextsAlone) {
    SaveStore::shared().writeString(keys::Language, "Japanese");
    struct Case {
        float authored;
        float asian;
    };
    // Half sizes round to the even number: 15 gives 22.5 and so 22, while 17 gives 25.5 and so 26.
    // Each element is translated twice by now, so 30 for 20 also shows that growth starts from the
    // authored size and does not build up to 45.
    for (const Case& c : {Case{15, 22}, Case{17, 26}, Case{20, 30}}) {
        SCOPED_TRACE(c.authored);
        Element plain = element("Test.title", c.authored, false);
        EXPECT_EQ(plain.text->text, "Dungeon-ja");
        EXPECT_EQ(plain.text->font, "asian");
        EXPECT_EQ(plain.text->fontSize, c.asian);
        EXPECT_EQ(plain.text->bestFitMaxSize, c.asian);

        Element rich = element("Test.title", c.authored, true);
        EXPECT_EQ(rich.text->text, "Dungeon-ja");
        EXPECT_EQ(rich.text->font, "start");
        EXPECT_EQ(rich.text->fontSize, c.authored);
    }
}

TEST_F(TranslateTest, LineBreakMarksBecomeBreaksInPlainTextsOnly) {
    SaveStore::shared().writeString(keys::Language, "English");
    EXPECT_EQ(element("Test.lines", 20, false).text->text, "one\ntwo");
    EXPECT_EQ(element("Test.lines", 20, true).text->text, "one<br>two");
}

// The capture starts before the element is made, because the missing key is already looked up at
// spawn. For plain text the size still grows, from 16 to 24.
TEST_F(TranslateTest, AMissingKeyShowsTheKeyAndOnlyRichTextsLogIt) {
    SaveStore::shared().writeString(keys::Language, "Korean");
    struct Case {
        bool rich;
        bool logged;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.rich ? "rich" : "plain");
        LogCapture log;
        Element e = element("Test.nowhere", 16, c.rich);
        EXPECT_EQ(e.text->text, "Test.nowhere");
        EXPECT_EQ(log.contains("Test.nowhere"), c.logged);
        if (!c.rich) {
            EXPECT_EQ(e.text->font, "asian") << "the font rule applies to a missing key too";
            EXPECT_EQ(e.text->fontSize, 24);
        }
    }
}

// The size returns to the authored 15, which could not be worked back from the rounded 22, so the
// starting values have to be remembered.
TEST_F(TranslateTest, ALanguageBackFromKoreanRestoresTheStartFontAndSizeWhenShownAgain) {
    SaveStore::shared().writeString(keys::Language, "Korean");
    Element e = element("Test.title", 15, false);
    ASSERT_EQ(e.text->font, "asian");
    ASSERT_EQ(e.text->fontSize, 22);
    SaveStore::shared().writeString(keys::Language, "English");
    EXPECT_EQ(e.text->text, "Dungeon-ko") << "nothing changes until the element is shown again";
    showAgain(e.object);
    EXPECT_EQ(e.text->text, "Dungeon");
    EXPECT_EQ(e.text->font, "start");
    EXPECT_EQ(e.text->fontSize, 15);
    EXPECT_EQ(e.text->bestFitMaxSize, 15);
}

TEST_F(TranslateTest, ChangeFontActsOnlyOnElementsWithoutTranslate) {
    SaveStore::shared().writeString(keys::Language, "Japanese");
    // The two components name different fonts, so the font shows which one acted; had both
    // enlarged the text, its size would exceed 30.
    Element both = element("Test.title", 20, false, true, true);
    EXPECT_EQ(both.text->font, "asian") << "Translate alone handles an element carrying both";
    EXPECT_EQ(both.text->fontSize, 30);
    EXPECT_EQ(both.text->text, "Dungeon-ja");

    // This element has no Translate and cannot set the language itself, so it must come after the
    // one above, which set Japanese.
    Element alone = element("12", 20, false, false, true);
    EXPECT_EQ(alone.text->font, "changefont-asian") << "by the language Translate last set";
    EXPECT_EQ(alone.text->fontSize, 30);
    EXPECT_EQ(alone.text->text, "12");

    SaveStore::shared().writeString(keys::Language, "English");
    // Shown in the other order, the lone element would still find Japanese as the current language
    // and keep its Asian font.
    showAgain(both.object); // Translate sets the current language back to English
    showAgain(alone.object);
    EXPECT_EQ(alone.text->font, "changefont-start");
    EXPECT_EQ(alone.text->fontSize, 20);
}

} // namespace
} // namespace mk
