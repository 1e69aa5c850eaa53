// SPDX-License-Identifier: GPL-3.0-or-later
// The help as the window and the page show it, joined from its own text and
// a line a program: well-formed HTML (a tag left open in one program's line
// would swallow the rows after it), and the one place that the front ends
// fill with the working directory.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/system.h"

namespace {

// What is wrong with `html`, empty when nothing: every element closed in the
// order opened (<br> stands alone), every '&' the start of an entity.
std::string HtmlFault(std::string_view html) {
  std::vector<std::string_view> open;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '&') {
      const std::size_t end = html.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789#", i + 1);
      if (end == std::string_view::npos || end == i + 1 || html[end] != ';') {
        return "a bare '&' at " + std::to_string(i);
      }
      continue;
    }
    if (html[i] != '<') continue;
    const std::size_t end = html.find('>', i);
    if (end == std::string_view::npos) return "a tag without its '>' at " + std::to_string(i);
    const std::string_view tag = html.substr(i + 1, end - i - 1);
    const bool closing = !tag.empty() && tag.front() == '/';
    const std::string_view name = tag.substr(closing ? 1 : 0, tag.find(' ') - (closing ? 1 : 0));
    i = end;
    if (name == "br") continue;
    if (!closing) {
      open.push_back(name);
    } else if (open.empty() || open.back() != name) {
      return "</" + std::string(name) + "> closes " +
             (open.empty() ? std::string("nothing") : "<" + std::string(open.back()) + ">");
    } else {
      open.pop_back();
    }
  }
  return open.empty() ? std::string() : "<" + std::string(open.back()) + "> is never closed";
}

// The places "%n" of a text, in order.
std::vector<std::string> Places(std::string_view text) {
  std::vector<std::string> places;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] >= '0' && text[i + 1] <= '9') {
      places.emplace_back(text.substr(i, 2));
    }
  }
  return places;
}

TEST(Help, IsWellFormedWithOnePlaceForTheDirectory) {
  const std::string_view help = kSystem.texts[kit::Text::help];
  const std::string_view pageHelp = kSystem.texts[kit::Text::pageHelp];
  EXPECT_EQ(HtmlFault(help), "");
  EXPECT_EQ(HtmlFault(pageHelp), "");
  EXPECT_EQ(Places(help), std::vector<std::string>{"%1"});
  EXPECT_EQ(Places(pageHelp), std::vector<std::string>{});
}

// The checker itself, on the faults it is there for.
TEST(Help, FaultsAreFound) {
  struct Case {
    const char* name;
    const char* html;
    const char* fault;
  } cases[] = {
      {"well formed", "<table border=\"1\"><tr><td>a&middot;b<br>c</td></tr></table>", ""},
      {"a cell left open", "<tr><td>a</tr>", "</tr> closes <td>"},
      {"an element never closed", "<b>fett", "<b> is never closed"},
      {"a bare ampersand", "A & B", "a bare '&' at 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlFault(c.html), c.fault) << c.name;
}

}  // namespace
