// Lays a DrawTextW text out in lines: prefixes taken out, tabs expanded, words wrapped.
#include "gdi/text/text_layout.h"

#include <algorithm>

#include "gdi/text/text_lines.h"

namespace platform::gdi {
namespace {

// Tab stops stand every eight average character widths, as the call's documentation has them.
constexpr int kCharactersPerTab = 8;

struct Marked {
  char32_t character;
  bool underlined;
};

// `&x` draws x underlined and `&&` one `&`; a lone `&` at the end of a line, with nothing after
// it to underline, is drawn as it is.
void TakeOutPrefixes(const char32_t* first, std::size_t count, bool prefixes, std::vector<Marked>& marked) {
  marked.clear();
  for (std::size_t i = 0; i < count; ++i) {
    if (!prefixes || first[i] != U'&') {
      marked.push_back({first[i], false});
      continue;
    }
    if (++i == count) {
      marked.push_back({U'&', false});
      break;
    }
    marked.push_back({first[i], first[i] != U'&'});
  }
}

class LineBuilder {
 public:
  LineBuilder(FontFace& face, UINT format, int wrapWidth, TextLayout& layout)
      : face_(face),
        expandTabs_((format & DT_EXPANDTABS) != 0),
        wrap_((format & DT_WORDBREAK) != 0 && (format & DT_SINGLELINE) == 0),
        wrapWidth_(wrapWidth),
        tabWidth_(kCharactersPerTab * std::max(face.Metrics().averageWidth, 1)),
        layout_(layout) {}

  void AddParagraph(const std::vector<Marked>& marked) {
    std::size_t start = 0;
    do {
      start = AddLine(marked, start);
    } while (start < marked.size());
  }

 private:
  int Advance(char32_t character, int x) {
    if (expandTabs_ && character == U'\t') return tabWidth_ - x % tabWidth_;
    return face_.GlyphFor(character).advance;
  }

  // Places characters from `start` on one line and returns where the next line starts.
  std::size_t AddLine(const std::vector<Marked>& marked, std::size_t start) {
    const std::size_t lineBegin = layout_.characters.size();
    // The last run of spaces after a word: the line may end before it and the next begin after.
    std::size_t spacesBegin = 0, spacesEnd = 0;
    int widthBeforeSpaces = 0;
    int x = 0;
    for (std::size_t i = start; i < marked.size(); ++i) {
      const char32_t character = marked[i].character;
      const bool space = character == U' ';
      const bool afterSpace = i > start && marked[i - 1].character == U' ';
      const bool afterWord = i > start && marked[i - 1].character != U' ';
      if (space && afterWord) {
        spacesBegin = i;
        widthBeforeSpaces = x;
      }
      if (!space && afterSpace && spacesBegin > start) spacesEnd = i;
      const int advance = Advance(character, x);
      if (wrap_ && !space && x + advance > wrapWidth_ && spacesEnd > start) {
        layout_.characters.resize(lineBegin + (spacesBegin - start));
        layout_.lines.push_back({lineBegin, layout_.characters.size(), widthBeforeSpaces});
        return spacesEnd;
      }
      layout_.characters.push_back({character, x, marked[i].underlined});
      x += advance;
    }
    layout_.lines.push_back({lineBegin, layout_.characters.size(), x});
    return marked.size();
  }

  FontFace& face_;
  bool expandTabs_;
  bool wrap_;
  int wrapWidth_;
  int tabWidth_;
  TextLayout& layout_;
};

}  // namespace

void LayOutText(FontFace& face, const std::vector<char32_t>& characters, UINT format, int wrapWidth,
                TextLayout& layout) {
  layout.characters.clear();
  layout.lines.clear();
  thread_local std::vector<TextLine> paragraphs;
  thread_local std::vector<Marked> marked;
  SplitLines(characters, (format & DT_SINGLELINE) != 0, paragraphs);
  LineBuilder builder(face, format, wrapWidth, layout);
  for (const TextLine& paragraph : paragraphs) {
    TakeOutPrefixes(characters.data() + paragraph.begin, paragraph.end - paragraph.begin,
                    (format & DT_NOPREFIX) == 0, marked);
    builder.AddParagraph(marked);
  }
}

}  // namespace platform::gdi
