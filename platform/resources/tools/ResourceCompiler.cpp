/*
 * Turns a set of resource files into C++ sources in three passes that depend on their order: read
 * parses the files into models, check gives names their numbers and finds conflicts across files,
 * and write emits the text. The passes append messages to one shared Result, and compileResources
 * starts the next pass only while its error list is empty, so output comes only from models that
 * resolved completely. The symbol table built by check is what write later reads to list the names
 * of each file.
 */
#include "ResourceCompiler.h"

#include "ResourceEmitter.h"
#include "ResourceParser.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace kw::resgen {

namespace {

namespace fs = std::filesystem;

// The control id that many static texts of one dialog share, as IDC_STATIC always has.
constexpr uint32_t kSharedStaticId = 0xFFFF;

// The array is indexed by the value of Kind, so its order and length must follow that enum.
const char* kindName(Kind kind)
{
    static const char* const names[] = {
        "string", "command", "control", "dialog", "menu", "accelerator table", "tool bar", "image", "hint"};
    return names[static_cast<int>(kind)];
}

class Compiler
{
public:
    explicit Compiler(Result& result) : m_result(result) {}

    void read(const std::vector<fs::path>& inputs)
    {
        std::vector<fs::path> sorted = inputs;
        // Sorting by file name makes the output independent of the order of the inputs. The order
        // decides which file contributes a shared control number or an implicit command, and how
        // the index is listed.
        std::sort(sorted.begin(), sorted.end(),
                  [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
        for (const fs::path& path : sorted) {
            // Recorded before parsing, so a file that fails to parse is still listed as a
            // dependency.
            m_result.dependencies.push_back(fs::absolute(path));
            FileModel file;
            // A bad file is dropped and the loop goes on, so one run can report errors from
            // several files.
            if (!parseResourceFile(path, file, m_result.errors)) {
                continue;
            }
            if (!isIdentifier(file.subsystem)) {
                error(Location{path.filename().string(), 0},
                      "the file name must be a C++ name (it names the subsystem)");
                continue;
            }
            for (const FileModel& other : m_files) {
                if (other.subsystem == file.subsystem) {
                    error(Location{path.string(), 0},
                          "a second resource file for subsystem " + file.subsystem);
                }
            }
            m_result.dependencies.insert(m_result.dependencies.end(), file.imageFiles.begin(),
                                         file.imageFiles.end());
            m_files.push_back(std::move(file));
        }
    }

    // Defines every name, resolves every use and checks that each (kind, id) has one resource.
    void check()
    {
        // All names are declared before any is resolved, so a menu can use a command that a later
        // file defines.
        for (size_t f = 0; f < m_files.size(); ++f) {
            for (const Declaration& d : m_files[f].declarations) {
                declare(f, d);
            }
        }
        // Has to run before claimResources, which registers the added commands in the same way as
        // the written ones.
        for (FileModel& file : m_files) {
            addImplicitCommands(file);
        }
        for (FileModel& file : m_files) {
            claimResources(file);
            for (MenuDef& m : file.menus) {
                resolveMenu(m.items);
            }
            for (AcceleratorTableDef& a : file.accelerators) {
                for (AcceleratorDef& e : a.entries) {
                    resolve(e.command);
                }
            }
            for (ToolbarDef& t : file.toolbars) {
                if (t.bitmap) {
                    resolve(*t.bitmap);
                }
                for (auto& b : t.buttons) {
                    if (b) {
                        resolve(*b);
                    }
                }
            }
            for (DialogDef& d : file.dialogs) {
                checkDialog(d);
            }
        }
        // A name's kinds must each have a resource: a bitmap named in a tool bar must be an image.
        for (const auto& [name, symbol] : m_symbols) {
            for (int k = 0; k < res::kKindCount; ++k) {
                const Kind kind = static_cast<Kind>(k);
                // Controls are exempt because nothing claims them: being declared is enough, and
                // write builds their table from the symbols.
                if ((symbol.kinds & res::kindBit(kind)) && kind != Kind::Control &&
                    !m_claimed.count({kind, symbol.id})) {
                    error(symbol.where, name + " is declared as " + kindName(kind) + " " +
                                            std::to_string(symbol.id) + " but no such " + kindName(kind) +
                                            " is defined");
                }
            }
        }
    }

    void write(const Options& options)
    {
        std::set<uint32_t> controlsSeen;
        std::vector<std::string> subsystems;
        std::set<fs::path> outputs;
        for (size_t f = 0; f < m_files.size(); ++f) {
            const FileModel& file = m_files[f];
            std::vector<const Symbol*> symbols;
            for (const std::string& name : m_order[f]) {
                // Pointers into m_symbols stay valid because a std::map does not move its nodes.
                symbols.push_back(&m_symbols.at(name));
            }
            std::vector<uint32_t> controls;
            for (const Symbol* s : symbols) {
                // One number may carry several control names, in one file or in several. Only its
                // first occurrence puts it into a table, so the run-time index meets each control
                // number once.
                if ((s->kinds & res::kinds::Control) && controlsSeen.insert(s->id).second) {
                    controls.push_back(s->id);
                }
            }
            const fs::path header = options.headerDir / (file.subsystem + "_ids.h");
            const fs::path tables = options.sourceDir / (file.subsystem + "_tables.cpp");
            put(header, emitIdHeader(file, symbols));
            put(tables, emitTables(file, symbols, controls));
            outputs.insert(header);
            outputs.insert(tables);
            subsystems.push_back(file.subsystem);
        }
        const fs::path index = options.sourceDir / "resource_index.cpp";
        put(index, emitIndex(subsystems));
        outputs.insert(index);
        // Runs after the loop, when outputs holds every current file. The index file ends in
        // neither suffix and is left alone.
        removeStale(options.headerDir, "_ids.h", outputs);
        removeStale(options.sourceDir, "_tables.cpp", outputs);
    }

private:
    void error(const Location& where, const std::string& message)
    {
        m_result.errors.push_back(where.str() + ": " + message);
    }

    void put(const fs::path& file, const std::string& content)
    {
        if (writeIfChanged(file, content)) {
            m_result.written.push_back(file);
        }
    }

    // Outputs of a resource file that no longer exists would let code keep using its ids.
    void removeStale(const fs::path& dir, const std::string& suffix, const std::set<fs::path>& keep)
    {
        std::error_code ec;
        // With an error code, a directory that cannot be opened gives an empty iteration instead
        // of an exception.
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            // Whole paths are compared; they match because both sides join the same directory with
            // a file name.
            if (name.size() > suffix.size() && name.ends_with(suffix) && !keep.count(entry.path())) {
                fs::remove(entry.path(), ec);
            }
        }
    }

    // The first declaration fixes a name's number and owning file; later ones in the same file can
    // only add kinds. A name declared as menu 128 and again as tool bar 128 collects the bits 16
    // and 64, so kinds becomes 80. A conflicting declaration is reported and leaves the symbol
    // unchanged.
    void declare(size_t file, const Declaration& d)
    {
        auto [it, added] = m_symbols.try_emplace(d.name, Symbol{d.name, d.id, 0, file, d.where});
        Symbol& s = it->second;
        if (added) {
            m_order[file].push_back(d.name);
        } else if (s.file != file) {
            error(d.where, d.name + " is already defined at " + s.where.str() +
                               "; define it in one file and use it by name elsewhere");
            return;
        } else if (s.id != d.id) {
            error(d.where, d.name + " is " + std::to_string(d.id) + " here but " + std::to_string(s.id) +
                               " at " + s.where.str());
            return;
        }
        s.kinds |= res::kindBit(d.kind);
    }

    // A command first named in a menu or tool bar has a resource of its own, without a prompt.
    void addImplicitCommands(FileModel& file)
    {
        std::set<uint32_t> defined;
        for (const CommandDef& c : file.commands) {
            defined.insert(c.id);
        }
        for (const Declaration& d : file.declarations) {
            // insert also records the id, so a command declared in several places of this file
            // gets one entry.
            if (d.kind == Kind::Command && defined.insert(d.id).second) {
                bool elsewhere = false;
                for (const FileModel& other : m_files) {
                    // Files handled earlier already contain their added commands, so when two
                    // files give one number different names, only the first of them gets the
                    // implicit command.
                    elsewhere = elsewhere || (&other != &file &&
                                              std::any_of(other.commands.begin(), other.commands.end(),
                                                          [&](const CommandDef& c) { return c.id == d.id; }));
                }
                if (!elsewhere) {
                    file.commands.push_back(CommandDef{d.id, {}, {}, d.where});
                }
            }
        }
    }

    void claim(Kind kind, uint32_t id, const Location& where)
    {
        // The key includes the kind, so menu 128 and string 128 coexist, while a second menu 128
        // is an error that points to the first.
        auto [it, added] = m_claimed.try_emplace({kind, id}, where);
        if (!added) {
            error(where, std::string(kindName(kind)) + " " + std::to_string(id) + " is already defined at " +
                             it->second.str());
        }
    }

    void claimResources(const FileModel& file)
    {
        for (const StringDef& r : file.strings) {
            claim(Kind::String, r.id, r.where);
        }
        for (const CommandDef& r : file.commands) {
            claim(Kind::Command, r.id, r.where);
        }
        for (const HintDef& r : file.hints) {
            claim(Kind::Hint, r.id, r.where);
        }
        for (const MenuDef& r : file.menus) {
            claim(Kind::Menu, r.id, r.where);
        }
        for (const AcceleratorTableDef& r : file.accelerators) {
            claim(Kind::Accelerator, r.id, r.where);
        }
        for (const ToolbarDef& r : file.toolbars) {
            claim(Kind::Toolbar, r.id, r.where);
        }
        for (const DialogDef& r : file.dialogs) {
            claim(Kind::Dialog, r.id, r.where);
        }
        for (const ImageDef& r : file.images) {
            claim(Kind::Image, r.id, r.where);
        }
    }

    // On failure the id stays 0. checkDialog skips that value, so unresolved controls are not also
    // reported as duplicates of each other.
    void resolve(Ref& ref)
    {
        const auto it = m_symbols.find(ref.name);
        if (it == m_symbols.end()) {
            error(ref.where, "unknown " + std::string(kindName(ref.kind)) + " " + ref.name);
        } else if (!(it->second.kinds & res::kindBit(ref.kind))) {
            error(ref.where, ref.name + " is not a " + kindName(ref.kind));
        } else {
            ref.id = it->second.id;
        }
    }

    void resolveMenu(std::vector<MenuItemDef>& items)
    {
        for (MenuItemDef& item : items) {
            if (item.type == res::MenuItem::Type::Command) {
                resolve(item.command);
            }
            // Only popups have nested items, so for other entries this call does nothing.
            resolveMenu(item.items);
        }
    }

    void checkDialog(DialogDef& dialog)
    {
        // Keyed by number, so two names for one number clash as well. The pointers refer to
        // elements of dialog.controls, which must not grow during the loop.
        std::map<uint32_t, const ControlDef*> seen;
        for (ControlDef& c : dialog.controls) {
            resolve(c.id);
            if (c.id.id == 0 || c.id.id == kSharedStaticId) {
                continue;
            }
            const auto [it, added] = seen.try_emplace(c.id.id, &c);
            if (!added) {
                error(c.id.where, "control " + std::to_string(c.id.id) + " appears twice in dialog " +
                                      std::to_string(dialog.id) + " (" + it->second->id.name + " and " +
                                      c.id.name + ")");
            }
        }
    }

    Result& m_result;
    std::vector<FileModel> m_files;
    std::map<std::string, Symbol> m_symbols;
    std::map<size_t, std::vector<std::string>> m_order; // names in the order each file defines them
    std::map<std::pair<Kind, uint32_t>, Location> m_claimed;
};

} // namespace

bool writeIfChanged(const std::filesystem::path& file, const std::string& content)
{
    {
        // Binary mode makes the comparison exact, without translating line ends. The enclosing
        // block closes the stream before the file is replaced.
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::stringstream existing;
            existing << in.rdbuf();
            if (existing.str() == content) {
                return false;
            }
        }
    }
    std::filesystem::create_directories(file.parent_path());
    // Written beside and renamed, so an interrupted build never leaves half a header behind.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        // Flushing here brings a write error to light before the rename can replace a complete
        // file with a short one.
        if (!out.flush()) {
            throw std::filesystem::filesystem_error("cannot write", temp,
                                                    std::make_error_code(std::errc::io_error));
        }
    }
    std::filesystem::rename(temp, file);
    return true;
}

Result compileResources(const Options& options)
{
    Result result;
    Compiler compiler(result);
    compiler.read(options.inputs);
    // When a pass is skipped the result still carries the errors and the dependencies gathered so
    // far.
    if (result.ok()) {
        compiler.check();
    }
    if (result.ok()) {
        compiler.write(options);
    }
    return result;
}

} // namespace kw::resgen
