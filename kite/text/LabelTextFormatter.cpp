#include "kite/text/LabelTextFormatter.h"

#include "kite/platform/WindowMetrics.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/StringUtils.h"
#include "kite/text/Label.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace kite {

namespace {

using Units = std::vector<char16_t>;

void moveWord(Units& word, Units& output)
{
    output.insert(output.end(), word.begin(), word.end());
    word.clear();
}

} // namespace

bool LabelTextFormatter::placeLetters(Label* label)
{
    label->_letterCount = 0;
    const std::u16string& text = label->_utf16Text;
    if (text.empty())
        return false;

    const float scale = WindowMetrics::ofWindow().contentScale;
    const float lineHeight = label->_lineHeight;
    float totalHeight = lineHeight * label->_numLines;
    float penY = totalHeight;
    const bool fixedHeight = label->_height > 0;
    const float heightPx = label->_height * scale;
    if (fixedHeight)
    {
        // Only whole lines count.
        if (totalHeight > heightPx)
            totalHeight = lineHeight * static_cast<int>(heightPx / lineHeight);
        switch (label->_vAlignment)
        {
        case TextVAlignment::TOP:
            penY = heightPx;
            break;
        case TextVAlignment::CENTER:
            penY = (heightPx + totalHeight) / 2;
            break;
        case TextVAlignment::BOTTOM:
            penY = totalHeight;
            break;
        }
    }

    const bool clipMargin = label->_labelType == LabelType::TTF && label->_clipMarginEnabled;
    int clipTop = 0;
    int clipBottom = 0;
    int lineIndex = 0;
    bool lineStart = true;
    float penX = 0;
    float longestLine = 0;
    LetterDefinition definition;
    // The last letter that took room: its image may reach beyond its advance.
    int lastAdvance = 0;
    float lastWidth = 0;
    // A long text in a font that lacks a letter would log it over and over: once is enough.
    std::unordered_set<char16_t> reportedMissing;

    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        int offsetX = -1;
        int offsetY = -1;
        int advance = -1;
        if (label->_fontAtlas->getLetterDefinition(c, definition))
        {
            offsetX = static_cast<int>(definition.offsetX);
            offsetY = static_cast<int>(definition.offsetY);
            advance = definition.xAdvance;
        }

        if (c == u'\n')
        {
            label->recordPlaceholder(static_cast<int>(i));
            penY -= lineHeight;
            // The lines below would end under the label's bottom.
            if (penY < lineHeight)
                break;
            ++lineIndex;
            lineStart = true;
            penX = 0;
            continue;
        }

        if (clipMargin && definition.height > 0)
        {
            if (lineStart)
            {
                if (lineIndex == 0)
                    clipTop = offsetY;
                clipBottom = definition.bottomClearance;
            }
            else
            {
                clipBottom = std::min(clipBottom, definition.bottomClearance);
            }
            if (lineIndex == 0)
                clipTop = std::min(clipTop, offsetY);
            lineStart = false;
        }

        const int kerning = label->_horizontalKernings ? label->_horizontalKernings[i] : 0;
        const Vec2 position((penX + offsetX + kerning) / scale, (penY - offsetY) / scale);
        if (!label->recordLetter(position, definition, static_cast<int>(i)))
        {
            if (reportedMissing.insert(c).second)
                log("WARNING: can't find letter definition in font file for letter: %c",
                    static_cast<char>(c));
            continue;
        }
        penX += advance + kerning;
        longestLine = std::max(longestLine, penX);
        penX += label->_additionalKerning;
        lastAdvance = advance;
        lastWidth = definition.width;
    }

    float width = longestLine;
    if (lastAdvance < lastWidth * scale)
        width = longestLine - lastAdvance + lastWidth * scale;
    float height = fixedHeight ? heightPx : totalHeight;

    if (clipMargin)
    {
        height -= scale * static_cast<int>((clipTop + clipBottom) / scale);
        for (int i = 0; i < label->_letterCount; ++i)
            label->_letters[i].position.y -= clipBottom / scale;
    }
    label->Node::setContentSize(Size(width / scale, height / scale));
    return true;
}

bool LabelTextFormatter::wrapLines(Label* label)
{
    const int limit = label->_letterCount;
    // Read in place: the label's text is replaced only once the new one is built.
    const std::u16string& text = label->_utf16Text;
    const std::vector<PlacedLetter>& letters = label->_letters;
    Units output;
    output.reserve(static_cast<size_t>(limit));
    Units word;
    word.reserve(25);
    const float scaleX = label->getScaleX();
    const float lineWidth = label->_maxLineWidth;
    float wordStart = -1;
    float lineStart = -1;
    bool wordStarted = false;
    bool lineStarted = false;
    int skip = 0;

    auto endLine = [&]() {
        word.push_back(u'\n');
        moveWord(word, output);
        wordStarted = lineStarted = false;
        wordStart = lineStart = -1;
    };

    for (int j = 0; j + skip < limit; ++j)
    {
        int index = j + skip;
        // Line breaks and units without a letter: breaks end the line, the others are dropped.
        while (index < limit && !letters[index].definition.valid)
        {
            if (text[index] == u'\n')
            {
                StringUtils::trimUTF16Vector(word);
                endLine();
            }
            ++skip;
            index = j + skip;
        }
        if (index >= limit)
            break;

        const char16_t c = text[index];
        const PlacedLetter& letter = letters[index];
        if (!wordStarted)
        {
            wordStart = letter.position.x * scaleX;
            wordStarted = true;
        }
        if (!lineStarted)
        {
            lineStart = wordStart;
            lineStarted = true;
        }

        if (StringUtils::isUnicodeSpace(c))
        {
            word.push_back(c);
            moveWord(word, output);
            wordStarted = false;
            wordStart = -1;
            continue;
        }
        if (!StringUtils::isCJKUnicode(c) && !word.empty()
            && StringUtils::isCJKUnicode(word.back()))
        {
            moveWord(word, output);
            word.push_back(c);
            wordStarted = false;
            wordStart = -1;
            continue;
        }

        const float right = (letter.position.x + letter.size.width) * scaleX;
        if (right - lineStart <= lineWidth)
        {
            word.push_back(c);
            continue;
        }

        if (!label->_lineBreakWithoutSpace && !StringUtils::isCJKUnicode(c))
        {
            // Break at the last word boundary: the word goes whole to the next line.
            word.push_back(c);
            if (std::any_of(output.begin(), output.end(),
                            [](char16_t unit) { return unit != u' '; }))
                StringUtils::trimUTF16Vector(output);
            else
                output.clear();
            if (!output.empty())
                output.push_back(u'\n');
            lineStarted = false;
            lineStart = -1;
        }
        else
        {
            // Break right here; a letter wider than a line still takes a line of its own.
            StringUtils::trimUTF16Vector(word);
            if (word.empty())
                word.push_back(c);
            else
                --j;
            endLine();
        }
    }
    moveWord(word, output);

    label->_utf16Text.assign(output.begin(), output.end());
    label->_numLines = label->countLines();
    label->computeKernings(label->_utf16Text);
    return true;
}

bool LabelTextFormatter::alignLines(Label* label)
{
    const int limit = label->_letterCount;
    const std::u16string& text = label->_utf16Text;
    std::vector<PlacedLetter>& letters = label->_letters;
    Size contentSize = label->Node::getContentSize();
    if (label->_width > contentSize.width)
    {
        contentSize.width = label->_width;
        label->Node::setContentSize(contentSize);
    }

    int lineLength = 0;
    int lineNumber = 0;
    int consumed = 0;
    for (int ctr = 0; ctr <= limit; ++ctr)
    {
        const char16_t unit = ctr < limit ? text[ctr] : 0;
        if (unit != u'\n' && unit != 0)
        {
            ++lineLength;
            continue;
        }
        if (lineLength == 0)
        {
            ++lineNumber;
            continue;
        }

        const int first = consumed + lineNumber;
        // The line ends at its last letter that is drawn; a line with none stays where it is.
        int last = first + lineLength - 1;
        while (last >= first && !letters[last].definition.valid)
            --last;
        if (last >= first)
        {
            const float lineWidth = letters[last].position.x + letters[last].size.width;
            float shift = 0;
            if (label->_hAlignment == TextHAlignment::CENTER)
                shift = contentSize.width / 2 - lineWidth / 2;
            else if (label->_hAlignment == TextHAlignment::RIGHT)
                shift = contentSize.width - lineWidth;
            if (shift != 0)
                for (int k = first; k < first + lineLength; ++k)
                    letters[k].position.x += shift;
        }
        consumed += lineLength;
        ++lineNumber;
        lineLength = 0;
    }
    return true;
}

} // namespace kite
