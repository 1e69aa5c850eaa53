// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's template filled with a system's texts and description.
#include "platform/web/page.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/keyboard.h"
#include "platform/core/layout.h"
#include "platform/core/terminal_display.h"

namespace web {
namespace {

// Comes out again, in this order, as the tabOrder array of the script's object.
constexpr const char* kTabOrder[] = {"sel", "go"};

kit::Texts Texts() {
  kit::Texts texts;
  // Each key not set below reads "-", so a known name such as @saveLog@ shows up as "-" and can be
  // told from an unknown one, which stays as written.
  texts.words.fill("-");
  // HTML turns all of <, >, & and the quotes into entities; JSON escapes only < and the quotes.
  texts[kit::Text::saveBmp] = "Bild <BMP> & \"mehr\"";
  texts[kit::Text::loadingStatus] = "Das Programm wird geladen …";
  // The final backslash has to be doubled in JSON, or it would escape the quote that closes the
  // string.
  texts[kit::Text::help] = "<h2>Hilfe</h2>\n\"%1\"\\";
  return texts;
}

TEST(WebPageTest, PlaceholdersTakeTheSystemsTexts) {
  const kit::Texts texts = Texts();
  const kit::TerminalVoice voices[] = {{"t2", "Dialog", "Die \"Fragen\"", 0, true},
                                       {"t", "Bericht", "-", 6, false}};
  const kit::SystemDescription system{nullptr, {"sel", "go", "clr", "end", kTabOrder}, 950, 620,
                                      texts, nullptr, voices, nullptr, {}, nullptr, nullptr};
  // In the last case the text between the first two @ is no name, yet the second @ must still be
  // free to open @nosuch@; likewise @saveLog@ is found after the unknown name.
  struct Case {
    const char* name;
    const char* page;
    const char* filled;
  } cases[] = {
      {"a text, safe for HTML", "<button>@saveBmp@</button>",
       "<button>Bild &lt;BMP&gt; &amp; &quot;mehr&quot;</button>"},
      {"UTF-8 kept", "<span>@loadingStatus@</span>", "<span>Das Programm wird geladen …</span>"},
      {"unknown names and lone @ stay", "a@b.c @nosuch@ @saveLog@ @",
       "a@b.c @nosuch@ - @"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillPage(c.page, system), c.filled) << c.name;
  // The script's modules, each fetched at once.
  EXPECT_EQ(FillPage("@modulePreloads@", system, {"ui/a.js", "ui/b&c.js"}),
            "<link rel=\"modulepreload\" href=\"ui/a.js\">\n"
            "<link rel=\"modulepreload\" href=\"ui/b&amp;c.js\">");

  // The description as a script's object: JSON, with nothing that could end
  // the script element it stands in.
  const std::string object = FillPage("@system@", system);
  // The four ids given by position above appear under the names the script uses: "clr" as clear,
  // "end" as ende.
  EXPECT_NE(object.find(R"("controls": {"selector": "sel", "start": "go", "clear": "clr", )"
                        R"("ende": "end", "tabOrder": ["sel", "go"]})"),
            std::string::npos)
      << object;
  EXPECT_NE(object.find(R"("areaWidth": 950,)"), std::string::npos);
  EXPECT_NE(object.find(R"("help": "\u003ch2>Hilfe\u003c/h2>\u000a\"%1\"\\")"), std::string::npos)
      << object;
  // The line breaks and indents belong to the expected text: one voice a line, in the order given,
  // with a row count of 0 written out.
  EXPECT_NE(object.find(R"("voices": [
    {"terminal": "t2", "name": "Dialog", "description": "Die \"Fragen\"", "announcedRows": 0},
    {"terminal": "t", "name": "Bericht", "description": "-", "announcedRows": 6}
  ],)"),
            std::string::npos)
      << object;
  EXPECT_EQ(object.find("</"), std::string::npos);
  // The numbers the page shares with the core, by their names there.
  EXPECT_NE(object.find(R"("keys": {"Backspace": 1, "Delete": 2, "Left": 3, )"), std::string::npos)
      << object;
  // Most expected numbers come from the enums themselves, so renumbering one needs no change here;
  // -1 for focusArea is fixed.
  for (const std::string& entry :
       {std::string(R"("Enter": )") + std::to_string(static_cast<int>(kit::Key::Enter)),
        std::string(R"("console": )") + std::to_string(static_cast<int>(kit::KeyAction::kConsole)),
        std::string(R"("marker": )") + std::to_string(static_cast<int>(kit::TerminalHit::kMarker)),
        std::string(R"("terminal": )") +
            std::to_string(static_cast<int>(kit::PlacedControl::Kind::Terminal)),
        std::string(R"("focusArea": -1)")}) {
    EXPECT_NE(object.find(entry), std::string::npos) << entry;
  }

  // The manifest takes the texts inside its JSON strings.
  EXPECT_EQ(FillJson(R"({"description": "@help@", "x": "@saveBmp@ @nosuch@"})", system),
            R"({"description": "\u003ch2>Hilfe\u003c/h2>\u000a\"%1\"\\", "x": "Bild \u003cBMP> & \"mehr\" @nosuch@"})");
}

}  // namespace
}  // namespace web
