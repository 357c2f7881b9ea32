/*
 * Reads the text of one resource file into a FileModel. The bytes are checked first, then cut into
 * logical lines of tokens, and a recursive-descent parser walks those lines. A top-level line
 * picks the resource kind; menus, accelerator tables, tool bars and dialogs go on taking lines up
 * to their end line. A Cursor moves along one line, while m_next moves through the lines and is
 * shared by the block readers. A failure adds a message and returns false all the way up, so
 * parsing stops at the first error.
 */
#include "ResourceParser.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <resources/FormatSpec.h>
#include <sstream>

namespace kw::resgen {

namespace {

// quoted keeps the text "end" apart from the keyword end, so words and texts are not
// interchangeable. The value of a text has its escapes already replaced.
struct Token
{
    bool quoted = false;
    std::string value;
};

struct Line
{
    int number = 0;
    std::vector<Token> tokens;
};

// Takes the length of each sequence from its lead byte and requires that many continuation bytes
// of the form 10xxxxxx. A stray continuation byte, or a sequence cut off by the end of the text,
// is refused.
bool validUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                extra = 1;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
            } else {
                return false;
            }
        }
        // The last continuation byte sits at i + extra. A three-byte lead at index 1 of a 3-byte
        // string would need index 3, so 1 + 2 >= 3 refuses it before the loop below reads past the
        // end.
        if (i + extra >= s.size() && extra > 0) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Accepts decimal digits or 0x and hex digits, with an optional minus and nothing around them.
// value is set only on success. For -0x10 the sign is dropped, then the prefix; 1 and 0 in base 16
// give 16, and the result is -16.
bool parseNumber(std::string_view s, int64_t& value)
{
    if (s.empty()) {
        return false;
    }
    bool negative = false;
    if (s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Ten digits are enough for 4294967295 and keep v far below the int64_t limit, since ten hex
    // digits give at most 2^40 - 1. A lone minus is caught here as empty.
    if (s.empty() || s.size() > 10) {
        return false;
    }
    int64_t v = 0;
    for (char c : s) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                        ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                        : -1;
        if (digit < 0) {
            return false;
        }
        v = v * base + digit;
    }
    value = negative ? -v : v;
    return true;
}

// The keywords that open a control line in a dialog. This table is the parser's only link from
// keyword to enum, so a new ControlKind can be used in a resource file only after it gets a row
// here.
const std::vector<std::pair<std::string_view, res::ControlKind>>& controlKinds()
{
    using K = res::ControlKind;
    static const std::vector<std::pair<std::string_view, K>> kinds = {
        {"edit", K::Edit},   {"static", K::Static},   {"button", K::Button},
        {"check", K::Check}, {"radio", K::Radio},     {"groupbox", K::GroupBox},
        {"combo", K::Combo}, {"listbox", K::ListBox}, {"listctrl", K::ListControl},
        {"tree", K::Tree},   {"spin", K::Spin},       {"progress", K::Progress},
        {"tab", K::Tab},     {"custom", K::Custom},
    };
    return kinds;
}

// Keywords for the style bits, which can be combined on one control. None may be called class or
// rect: dialogControl searches this table first, so such a style would hide the option of that
// name.
const std::vector<std::pair<std::string_view, res::ControlStyle>>& controlStyles()
{
    using S = res::ControlStyle;
    static const std::vector<std::pair<std::string_view, S>> styles = {
        {"tabstop", S::TabStop},
        {"group", S::Group},
        {"disabled", S::Disabled},
        {"hidden", S::Hidden},
        {"default", S::DefaultButton},
        {"readonly", S::ReadOnly},
        {"multiline", S::Multiline},
        {"password", S::Password},
        {"number", S::Number},
        {"sort", S::Sort},
        {"dropdownlist", S::DropDownList},
        {"border", S::Border},
        {"vscroll", S::VScroll},
        {"hscroll", S::HScroll},
        {"wantreturn", S::WantReturn},
        {"report", S::Report},
        {"singlesel", S::SingleSelection},
        {"showselalways", S::ShowSelectionAlways},
        {"ownerdraw", S::OwnerDraw},
        {"ownerdrawvariable", S::OwnerDrawVariable},
        {"editlabels", S::EditLabels},
    };
    return styles;
}

// Key names as QKeySequence spells them, so the window layer can hand the sequence text to Qt.
bool validKey(std::string_view key)
{
    static const char* const named[] = {"Insert",    "Delete", "Home", "End",    "PgUp",  "PgDown", "Left",
                                        "Right",     "Up",     "Down", "Return", "Enter", "Esc",    "Tab",
                                        "Backspace", "Space",  "Plus", "Minus",  "Pause", "Print"};
    // A single character must be an upper-case letter or a digit. The plus key has to be spelled
    // Plus, because + separates the modifiers.
    if (key.size() == 1) {
        return std::isupper(static_cast<unsigned char>(key[0])) ||
               std::isdigit(static_cast<unsigned char>(key[0]));
    }
    // A lone F has one character and was handled above as a letter. Here F1 to F24 pass and F25
    // does not.
    if (key.size() >= 2 && key[0] == 'F') {
        int64_t n = 0;
        return parseNumber(key.substr(1), n) && n >= 1 && n <= 24;
    }
    return std::any_of(std::begin(named), std::end(named), [&](const char* n) { return key == n; });
}

// Parses one file in a single run. It holds references to the model and the error list, which must
// outlive it. After a failure the model may be partly filled, so the caller has to discard it.
class Parser
{
public:
    Parser(const std::filesystem::path& path, FileModel& out, std::vector<std::string>& errors)
        : m_path(path), m_file(path.filename().string()), m_out(out), m_errors(errors)
    {
    }

    bool run()
    {
        std::ifstream in(m_path, std::ios::binary);
        if (!in) {
            return fail(0, "cannot read the file");
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        if (!validUtf8(text)) {
            return fail(0, "the file is not UTF-8");
        }
        int line = 1;
        for (const char c : text) {
            line += c == '\n';
            // Carriage returns pass so that files with CRLF line ends work. Refusing the null
            // character matters to tokenize as well: its strchr test would match the terminator,
            // take an empty word and not move on.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t') {
                return fail(line, "control character " + std::to_string(static_cast<int>(c)) +
                                      " (write \\n or \\t in texts)");
            }
        }
        // All lines are cut before the first one is parsed. m_lines does not change afterwards, so
        // the references and pointers to lines held during parsing stay valid.
        if (!tokenize(text)) {
            return false;
        }
        while (m_next < m_lines.size()) {
            // The index moves on before the call, so a block reader starts at the line after its
            // head.
            if (!topLevel(m_lines[m_next++])) {
                return false;
            }
        }
        return true;
    }

private:
    // One line of tokens with a read position.
    struct Cursor
    {
        const Line& line;
        size_t pos = 0;
        bool atEnd() const { return pos >= line.tokens.size(); }
        const Token* peek() const { return atEnd() ? nullptr : &line.tokens[pos]; }
        bool peekWord(std::string_view w) const { return peek() && !peek()->quoted && peek()->value == w; }
    };

    // Always returns false, so that callers can report and leave in one statement.
    bool fail(int line, const std::string& message)
    {
        m_errors.push_back(m_file + ":" + std::to_string(line) + ": " + message);
        return false;
    }

    Location here(const Line& line) const { return Location{m_file, line.number}; }

    // Makes a single pass over the characters. Whitespace separates tokens, # starts a comment
    // outside texts, and a backslash right before the line end joins the next line. Errors inside
    // a text give the physical line, not the line where the statement began.
    bool tokenize(const std::string& text)
    {
        Line current;
        int lineNumber = 1;
        size_t i = 0;
        bool continued = false;
        auto finishLine = [&]() {
            // A continued line keeps its tokens in current for the next one. Blank and
            // comment-only lines have no tokens and leave no entry.
            if (!continued && !current.tokens.empty()) {
                m_lines.push_back(std::move(current));
                current = Line{};
            }
            // A continuation covers one line end; each further line needs its own backslash.
            continued = false;
            ++lineNumber;
        };
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                finishLine();
                ++i;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                // Stops before the newline so that the main loop still ends the line. A backslash
                // at the end of a comment therefore continues nothing.
                while (i < text.size() && text[i] != '\n') {
                    ++i;
                }
            } else if (c == '\\' && (i + 1 == text.size() || text[i + 1] == '\n' || text[i + 1] == '\r')) {
                continued = true; // the next line continues this one
                // The test above also accepts a carriage return, for CRLF files. Directly after a
                // word the backslash would be read as part of that word, so a space has to
                // separate them; after a closing quote none is needed.
                ++i;
            } else if (c == '"') {
                if (current.tokens.empty()) {
                    current.number = lineNumber;
                }
                Token token{true, {}};
                ++i;
                for (;;) {
                    // A text has to end on the line where it starts. A longer one is closed,
                    // continued with a backslash and opened again.
                    if (i >= text.size() || text[i] == '\n') {
                        return fail(lineNumber, "unterminated text");
                    }
                    if (text[i] == '"') {
                        ++i;
                        break;
                    }
                    if (text[i] == '\\') {
                        const char e = i + 1 < text.size() ? text[i + 1] : 0;
                        switch (e) {
                        case 'n':
                            token.value += '\n';
                            break;
                        case 't':
                            token.value += '\t';
                            break;
                        case '"':
                        case '\\':
                            token.value += e;
                            break;
                        default:
                            return fail(lineNumber, std::string("unknown escape \\") + e);
                        }
                        // Both characters of the escape are consumed, so an escaped quote does not
                        // end the text.
                        i += 2;
                        continue;
                    }
                    token.value += text[i++];
                }
                // Adjacent texts join, so a long message can continue on the next line.
                if (!current.tokens.empty() && current.tokens.back().quoted && m_joinNext) {
                    // The texts "abc" and "def" next to each other become the one text abcdef, so
                    // a statement cannot pass two separate values as neighbouring texts.
                    current.tokens.back().value += token.value;
                } else {
                    current.tokens.push_back(std::move(token));
                }
                m_joinNext = true;
                continue;
            } else {
                if (current.tokens.empty()) {
                    current.number = lineNumber;
                }
                const size_t start = i;
                // The quote and # end a word even without a space before them, so abc"def" gives a
                // word and then a text.
                while (i < text.size() && !std::strchr(" \t\r\n\"#", text[i])) {
                    ++i;
                }
                current.tokens.push_back(Token{false, text.substr(start, i - start)});
                m_joinNext = false;
            }
        }
        finishLine();
        return true;
    }

    // Takes the next token only when it is unquoted. On a text, or at the end of the line, it
    // reports what was expected and leaves the cursor in place.
    bool readWord(Cursor& c, std::string& word, const char* what)
    {
        const Token* t = c.peek();
        if (!t || t->quoted) {
            return fail(c.line.number, std::string("expected ") + what);
        }
        word = t->value;
        ++c.pos;
        return true;
    }

    bool readText(Cursor& c, std::string& text, const char* what)
    {
        const Token* t = c.peek();
        if (!t || !t->quoted) {
            return fail(c.line.number, std::string("expected ") + what + " in double quotes");
        }
        text = t->value;
        ++c.pos;
        return true;
    }

    bool readNumber(Cursor& c, int64_t low, int64_t high, int64_t& value, const char* what)
    {
        std::string word;
        if (!readWord(c, word, what)) {
            return false;
        }
        if (!parseNumber(word, value) || value < low || value > high) {
            return fail(c.line.number, std::string(what) + " must be a number from " + std::to_string(low) +
                                           " to " + std::to_string(high) + ", not \"" + word + "\"");
        }
        return true;
    }

    bool declare(const Line& line, const std::string& name, int64_t id, Kind kind)
    {
        if (!isIdentifier(name)) {
            return fail(line.number, "\"" + name + "\" is not a valid name");
        }
        // Callers have limited id to 1 through 4294967295, so the cast loses nothing. Clashes with
        // other declarations are left to the compiler, which sees all files.
        m_out.declarations.push_back(Declaration{name, static_cast<uint32_t>(id), kind, here(line)});
        return true;
    }

    // "NUMBER NAME" (defines NAME) or "NAME".
    bool readRef(Cursor& c, Kind kind, Ref& ref, const char* what)
    {
        std::string word;
        if (!readWord(c, word, what)) {
            return false;
        }
        int64_t id = 0;
        // A name cannot start with a digit or a minus, so this one word is enough to tell the two
        // forms apart.
        if (parseNumber(word, id)) {
            if (id < 1 || id > 0xFFFFFFFFll) {
                return fail(c.line.number, std::string(what) + " must be from 1 to 4294967295");
            }
            // word is overwritten with the name, so the code below treats both forms alike.
            if (!readWord(c, word, "a name after the number") || !declare(c.line, word, id, kind)) {
                return false;
            }
        } else if (!isIdentifier(word)) {
            return fail(c.line.number, "\"" + word + "\" is not a valid name");
        }
        // The id stays 0 even when a number was given here. It is filled in later by name, so 100
        // ID_A in one place and a plain ID_A in another resolve through the same symbol.
        ref = Ref{word, kind, here(c.line), 0};
        return true;
    }

    // "NUMBER NAME" at the head of a definition.
    bool readHead(Cursor& c, Kind kind, uint32_t& id)
    {
        int64_t value = 0;
        std::string name;
        if (!readNumber(c, 1, 0xFFFFFFFFll, value, "the id") || !readWord(c, name, "the name") ||
            !declare(c.line, name, value, kind)) {
            return false;
        }
        id = static_cast<uint32_t>(value);
        return true;
    }

    bool noMore(const Cursor& c)
    {
        if (!c.atEnd()) {
            return fail(c.line.number, "unexpected \"" + c.peek()->value + "\"");
        }
        return true;
    }

    bool topLevel(const Line& line)
    {
        Cursor c{line};
        std::string keyword;
        if (!readWord(c, keyword, "a resource kind")) {
            return false;
        }
        if (keyword == "string" || keyword == "format") {
            StringDef def{0, {}, keyword == "format", here(line)};
            if (!readHead(c, Kind::String, def.id) || !readText(c, def.text, "the text") || !noMore(c)) {
                return false;
            }
            std::string why;
            // Placeholders are checked only for the keyword format; the text of a plain string is
            // stored unchecked. A bad format is therefore reported when the resources are compiled
            // and not at run time.
            if (def.isFormat && !res::parseFormat(def.text, &why)) {
                return fail(line.number, "bad format string: " + why);
            }
            m_out.strings.push_back(std::move(def));
            return true;
        }
        if (keyword == "command") {
            CommandDef def{0, {}, {}, here(line)};
            if (!readHead(c, Kind::Command, def.id)) {
                return false;
            }
            // "prompt\ntool tip", as status-bar prompts have always been written
            if (!c.atEnd() && !readText(c, def.prompt, "the prompt")) {
                return false;
            }
            // The first newline splits the text: "Open a file\nOpen" gives the prompt Open a file
            // and the tool tip Open. The tool tip has to be copied before resize cuts it off.
            // Without a newline it stays empty.
            if (const size_t newline = def.prompt.find('\n'); newline != std::string::npos) {
                def.tooltip = def.prompt.substr(newline + 1);
                def.prompt.resize(newline);
            }
            m_out.commands.push_back(std::move(def));
            return noMore(c);
        }
        if (keyword == "control") {
            uint32_t id = 0;
            // Nothing but the declaration is stored; the compiler derives the control table from
            // it.
            return readHead(c, Kind::Control, id) && noMore(c);
        }
        if (keyword == "hint") {
            HintDef def{0, {}, here(line)};
            if (!readHead(c, Kind::Hint, def.id)) {
                return false;
            }
            // readHead has just pushed its declaration, so the last one carries the name of this
            // hint.
            def.name = m_out.declarations.back().name;
            m_out.hints.push_back(std::move(def));
            return noMore(c);
        }
        if (keyword == "image") {
            return image(c);
        }
        if (keyword == "menu") {
            MenuDef def{0, {}, here(line)};
            // The head line has to be used up before menuItems starts taking the lines that follow
            // it.
            if (!readHead(c, Kind::Menu, def.id) || !noMore(c) || !menuItems(line, def.items)) {
                return false;
            }
            m_out.menus.push_back(std::move(def));
            return true;
        }
        if (keyword == "accelerators") {
            return accelerators(c);
        }
        if (keyword == "toolbar") {
            return toolbar(c);
        }
        if (keyword == "dialog") {
            return dialog(c);
        }
        return fail(line.number, "unknown resource kind \"" + keyword + "\"");
    }

    // The lines of a block up to its "end"; false at the end of the file.
    const Line* nextInBlock(const Line& head)
    {
        if (m_next >= m_lines.size()) {
            // Reported at the head of the block, as the end of the file would not tell which block
            // is still open.
            fail(head.number, "block has no \"end\"");
            return nullptr;
        }
        return &m_lines[m_next++];
    }

    static bool isEnd(const Line& line)
    {
        // The word has to stand alone. A line such as end popup does not close a block; it goes on
        // to the reader of that block, which refuses it.
        return line.tokens.size() == 1 && !line.tokens[0].quoted && line.tokens[0].value == "end";
    }

    bool menuFlags(Cursor& c, uint8_t& flags)
    {
        while (!c.atEnd()) {
            if (c.peekWord("checked")) {
                flags |= res::MenuItem::Checked;
            } else if (c.peekWord("grayed")) {
                flags |= res::MenuItem::Grayed;
            } else {
                // The cursor is not at the end here, so noMore reports the unknown word and
                // returns false.
                return noMore(c);
            }
            ++c.pos;
        }
        return true;
    }

    // Calls itself for each popup, with the popup's own line as head. The inner call takes the
    // lines through the matching end, and because m_next is shared the outer loop resumes at the
    // line after it.
    bool menuItems(const Line& head, std::vector<MenuItemDef>& items)
    {
        for (;;) {
            const Line* line = nextInBlock(head);
            if (!line) {
                return false;
            }
            if (isEnd(*line)) {
                return true;
            }
            Cursor c{*line};
            std::string word;
            if (!readWord(c, word, "popup, item, separator or end")) {
                return false;
            }
            MenuItemDef item;
            if (word == "separator") {
                item.type = res::MenuItem::Type::Separator;
                if (!noMore(c)) {
                    return false;
                }
            } else if (word == "item") {
                item.type = res::MenuItem::Type::Command;
                // The order is fixed as text, command, flags. The line item "&Print" 100 ID_PRINT
                // grayed declares ID_PRINT as command 100 and sets Grayed.
                if (!readText(c, item.text, "the item text") ||
                    !readRef(c, Kind::Command, item.command, "the command") || !menuFlags(c, item.flags)) {
                    return false;
                }
            } else if (word == "popup") {
                item.type = res::MenuItem::Type::Popup;
                if (!readText(c, item.text, "the popup text") || !menuFlags(c, item.flags) ||
                    !menuItems(*line, item.items)) {
                    return false;
                }
            } else {
                return fail(line->number, "expected popup, item, separator or end, not \"" + word + "\"");
            }
            items.push_back(std::move(item));
        }
    }

    bool accelerators(Cursor& head)
    {
        AcceleratorTableDef def{0, {}, here(head.line)};
        if (!readHead(head, Kind::Accelerator, def.id) || !noMore(head)) {
            return false;
        }
        for (;;) {
            const Line* line = nextInBlock(head.line);
            if (!line) {
                return false;
            }
            if (isEnd(*line)) {
                break;
            }
            Cursor c{*line};
            AcceleratorDef entry;
            std::string spec;
            if (!readWord(c, spec, "a shortcut such as Ctrl+N")) {
                return false;
            }
            size_t start = 0;
            // Takes off modifiers while a plus has something after it. In Ctrl+Shift+P the plus
            // signs are at 4 and 10, which leaves start at 11 and P as the key. In Ctrl++ the
            // second plus is the last character, so the key is + and validKey refuses it; that
            // shortcut is written Ctrl+Plus.
            for (size_t plus; (plus = spec.find('+', start)) != std::string::npos && plus + 1 < spec.size();
                 start = plus + 1) {
                const std::string mod = spec.substr(start, plus - start);
                const uint8_t bit = mod == "Ctrl"    ? res::Accelerator::Ctrl
                                    : mod == "Shift" ? res::Accelerator::Shift
                                    : mod == "Alt"   ? res::Accelerator::Alt
                                                     : 0;
                if (bit == 0) {
                    return fail(line->number, "unknown modifier \"" + mod + "\" (Ctrl, Shift or Alt)");
                }
                entry.modifiers |= bit;
            }
            entry.key = spec.substr(start);
            if (!validKey(entry.key)) {
                return fail(line->number, "unknown key \"" + entry.key + "\"");
            }
            // One spelling per shortcut, in the order Qt writes modifiers.
            for (auto [bit, name] :
                 {std::pair{res::Accelerator::Ctrl, "Ctrl+"}, std::pair{res::Accelerator::Alt, "Alt+"},
                  std::pair{res::Accelerator::Shift, "Shift+"}}) {
                // The sequence is rebuilt from the bits, not copied: Shift+Ctrl+P sets 2 and 1 and
                // comes out as Ctrl+Shift+P.
                if (entry.modifiers & bit) {
                    entry.sequence += name;
                }
            }
            entry.sequence += entry.key;
            if (!readRef(c, Kind::Command, entry.command, "the command") || !noMore(c)) {
                return false;
            }
            for (const AcceleratorDef& other : def.entries) {
                // Comparing the rebuilt sequences also catches a shortcut repeated with its
                // modifiers in another order.
                if (other.sequence == entry.sequence) {
                    return fail(line->number, "shortcut " + entry.sequence + " appears twice in this table");
                }
            }
            def.entries.push_back(std::move(entry));
        }
        m_out.accelerators.push_back(std::move(def));
        return true;
    }

    bool toolbar(Cursor& head)
    {
        ToolbarDef def{0, std::nullopt, 16, 15, {}, here(head.line)};
        if (!readHead(head, Kind::Toolbar, def.id)) {
            return false;
        }
        // The head options may come in either order, and a repeated one replaces the earlier
        // value.
        while (!head.atEnd()) {
            std::string word;
            if (!readWord(head, word, "bitmap or size")) {
                return false;
            }
            if (word == "bitmap") {
                Ref ref;
                if (!readRef(head, Kind::Image, ref, "the bitmap")) {
                    return false;
                }
                def.bitmap = ref;
            } else if (word == "size") {
                int64_t w = 0, h = 0;
                if (!readNumber(head, 1, 256, w, "the button width") ||
                    !readNumber(head, 1, 256, h, "the button height")) {
                    return false;
                }
                def.buttonWidth = static_cast<uint16_t>(w);
                def.buttonHeight = static_cast<uint16_t>(h);
            } else {
                return fail(head.line.number, "expected bitmap or size, not \"" + word + "\"");
            }
        }
        for (;;) {
            const Line* line = nextInBlock(head.line);
            if (!line) {
                return false;
            }
            if (isEnd(*line)) {
                break;
            }
            Cursor c{*line};
            std::string word;
            if (!readWord(c, word, "button, separator or end")) {
                return false;
            }
            if (word == "separator") {
                // Adds an empty optional, which keeps the separator's place among the buttons.
                def.buttons.emplace_back();
            } else if (word == "button") {
                Ref ref;
                if (!readRef(c, Kind::Command, ref, "the command")) {
                    return false;
                }
                def.buttons.emplace_back(ref);
            } else {
                return fail(line->number, "expected button, separator or end, not \"" + word + "\"");
            }
            if (!noMore(c)) {
                return false;
            }
        }
        m_out.toolbars.push_back(std::move(def));
        return true;
    }

    bool rect(Cursor& c, res::DialogRect& r)
    {
        int64_t v[4];
        const char* what[] = {"x", "y", "width", "height"};
        for (int i = 0; i < 4; ++i) {
            // 32767 is the largest int16_t, so the casts below are exact. Negative positions are
            // refused.
            if (!readNumber(c, 0, 32767, v[i], what[i])) {
                return false;
            }
        }
        r = res::DialogRect{static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]),
                            static_cast<int16_t>(v[2]), static_cast<int16_t>(v[3])};
        return true;
    }

    bool dialog(Cursor& head)
    {
        DialogDef def{0, {}, 0, 0, {}, 0, 0, {}, here(head.line)};
        int64_t cx = 0, cy = 0;
        if (!readHead(head, Kind::Dialog, def.id) || !readText(head, def.caption, "the caption")) {
            return false;
        }
        // The size is compulsory and comes directly after the caption, while font and child are
        // optional and may follow in either order.
        if (!head.peekWord("size")) {
            return fail(head.line.number, "expected size WIDTH HEIGHT after the caption");
        }
        ++head.pos;
        if (!readNumber(head, 1, 32767, cx, "the width") || !readNumber(head, 1, 32767, cy, "the height")) {
            return false;
        }
        def.cx = static_cast<int16_t>(cx);
        def.cy = static_cast<int16_t>(cy);
        while (!head.atEnd()) {
            std::string word;
            if (!readWord(head, word, "font or child")) {
                return false;
            }
            if (word == "font") {
                int64_t points = 0;
                // Without this option the font name stays empty and the size stays 0.
                if (!readText(head, def.fontName, "the font name") ||
                    !readNumber(head, 1, 72, points, "the font size")) {
                    return false;
                }
                def.fontSize = static_cast<uint8_t>(points);
            } else if (word == "child") {
                def.flags |= res::DialogResource::Child;
            } else {
                return fail(head.line.number, "expected font or child, not \"" + word + "\"");
            }
        }
        for (;;) {
            const Line* line = nextInBlock(head.line);
            if (!line) {
                return false;
            }
            if (isEnd(*line)) {
                break;
            }
            ControlDef control;
            if (!dialogControl(*line, control)) {
                return false;
            }
            def.controls.push_back(std::move(control));
        }
        m_out.dialogs.push_back(std::move(def));
        return true;
    }

    bool dialogControl(const Line& line, ControlDef& control)
    {
        Cursor c{line};
        std::string word;
        if (!readWord(c, word, "a control kind")) {
            return false;
        }
        const auto& kinds = controlKinds();
        const auto kind =
            std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == word; });
        if (kind == kinds.end()) {
            return fail(line.number, "unknown control kind \"" + word + "\"");
        }
        control.kind = kind->second;
        if (!readRef(c, Kind::Control, control.id, "the control id")) {
            return false;
        }
        if (c.peek() && c.peek()->quoted) {
            // The result can be ignored, because the token was just seen to be a text. It has to
            // be taken here, since the loop below starts each option with a word.
            readText(c, control.text, "the text");
        }
        while (!c.atEnd()) {
            if (!readWord(c, word, "a style")) {
                return false;
            }
            const auto& styles = controlStyles();
            const auto style =
                std::find_if(styles.begin(), styles.end(), [&](const auto& s) { return s.first == word; });
            if (style != styles.end()) {
                control.style |= style->second;
            } else if (word == "class") {
                if (!readText(c, control.className, "the class name")) {
                    return false;
                }
            } else if (word == "rect") {
                if (!rect(c, control.rect)) {
                    return false;
                }
                control.hasRect = true;
            } else {
                return fail(line.number, "unknown control style \"" + word + "\"");
            }
        }
        // The two conditions have to agree: a custom control has a class name and the other kinds
        // have none. An edit with class "Grid" compares false with true and fails. An empty class
        // name counts as none.
        if ((control.kind == res::ControlKind::Custom) != !control.className.empty()) {
            return fail(line.number, control.className.empty() ? "a custom control needs class \"Name\""
                                                               : "only a custom control takes a class");
        }
        return true;
    }

    bool image(Cursor& c)
    {
        ImageDef def{0, {}, {}, here(c.line)};
        std::string file;
        if (!readHead(c, Kind::Image, def.id) || !readText(c, file, "the image file") || !noMore(c)) {
            return false;
        }
        // A relative name starts at the directory of the resource file, not at the working
        // directory; an absolute name replaces that directory.
        const std::filesystem::path path = m_path.parent_path() / file;
        def.format = path.extension().string();
        if (def.format != ".svg" && def.format != ".png") {
            return fail(c.line.number, "images are .svg or .png files");
        }
        // Drops the dot, so .svg is stored as svg. The comparison above is case-sensitive and
        // refuses .PNG.
        def.format.erase(0, 1);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return fail(c.line.number, "cannot read image " + path.string());
        }
        def.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The compiler adds these paths to its dependencies, so a build can notice a changed
        // picture and not only a changed resource file.
        m_out.imageFiles.push_back(std::filesystem::absolute(path));
        m_out.images.push_back(std::move(def));
        return true;
    }

    std::filesystem::path m_path;
    std::string m_file;
    FileModel& m_out;
    std::vector<std::string>& m_errors;
    std::vector<Line> m_lines;
    // Index of the next line not yet taken; run and nextInBlock advance it.
    size_t m_next = 0;
    bool m_joinNext = false;
};

} // namespace

// The casts to unsigned char are required: isalpha and isalnum are undefined for negative values
// other than EOF, which a plain char can hold for bytes of 0x80 and above.
bool isIdentifier(std::string_view s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) {
        return false;
    }
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool parseResourceFile(const std::filesystem::path& path, FileModel& out, std::vector<std::string>& errors)
{
    out.path = path;
    // app.res gives the subsystem app. Whether the stem is usable as a C++ name is checked by the
    // caller after parsing.
    out.subsystem = path.stem().string();
    return Parser(path, out, errors).run();
}

} // namespace kw::resgen
