#include "engine/ui/TextWrapper.h"

#include <utility>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// Slack for float sums of glyph widths, so a line that fits exactly is not broken.
constexpr float FitTolerance = 1e-3f;

bool IsAsciiWordByte(char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != ' ';
}

// The next unit that is never broken inside: a run of spaces, an ASCII word, or one other character.
std::size_t TokenEnd(std::string_view text, std::size_t begin) {
    std::size_t end = begin;
    if (text[begin] == ' ') {
        while (end < text.size() && text[end] == ' ') {
            ++end;
        }
    } else if (IsAsciiWordByte(text[begin])) {
        while (end < text.size() && IsAsciiWordByte(text[end])) {
            ++end;
        }
    } else {
        end = Utf8Next(text, begin);
    }
    return end;
}

class LineBuilder {
public:
    LineBuilder(float maxWidth, const TextWrapper::LineWidth& width) : maxWidth(maxWidth), width(width) {}

    // Spaces count only between two tokens on one line.
    void AddSpaces(std::string_view spaces) { pendingSpaces = spaces; }

    void AddToken(std::string_view token) {
        std::string_view spaces = std::exchange(pendingSpaces, {});
        if (!current.empty()) {
            std::string candidate = current + std::string(spaces) + std::string(token);
            if (Fits(candidate)) {
                current = std::move(candidate);
                return;
            }
            lines.push_back(std::move(current));
            current.clear();
        }
        StartLineWith(token);
    }

    std::vector<std::string> Finish() {
        if (!current.empty() || lines.empty()) {
            lines.push_back(std::move(current));
        }
        return std::move(lines);
    }

private:
    bool Fits(std::string_view line) const { return width(line) <= maxWidth + FitTolerance; }

    // Starts a line with the token; one wider than a line fills lines a character at a time (a single
    // character always goes in).
    void StartLineWith(std::string_view token) {
        if (Fits(token)) {
            current = token;
            return;
        }
        for (std::size_t i = 0; i < token.size();) {
            std::size_t next = Utf8Next(token, i);
            std::string candidate = current + std::string(token.substr(i, next - i));
            if (!current.empty() && !Fits(candidate)) {
                lines.push_back(std::move(current));
                candidate = std::string(token.substr(i, next - i));
            }
            current = std::move(candidate);
            i = next;
        }
    }

    float maxWidth;
    const TextWrapper::LineWidth& width;
    std::vector<std::string> lines;
    std::string current;
    std::string_view pendingSpaces;
};
}  // namespace

std::vector<std::string> TextWrapper::Wrap(std::string_view paragraph, float maxWidth,
                                           const LineWidth& width) {
    LineBuilder builder(maxWidth, width);
    for (std::size_t begin = 0; begin < paragraph.size();) {
        std::size_t end = TokenEnd(paragraph, begin);
        std::string_view token = paragraph.substr(begin, end - begin);
        if (token.front() == ' ') {
            builder.AddSpaces(token);
        } else {
            builder.AddToken(token);
        }
        begin = end;
    }
    return builder.Finish();
}

std::vector<std::string_view> TextWrapper::Paragraphs(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    std::size_t begin = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', begin)) {
        paragraphs.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    paragraphs.push_back(text.substr(begin));
    return paragraphs;
}

}  // namespace engine
