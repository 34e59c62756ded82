/*
 * Reads and writes INI text as an ordered list of sections, each an ordered list of key/value
 * entries, found without regard to ASCII case through maps from folded names to vector positions.
 * parse splits the text into lines and sends each value through sectionIndex and Section::at,
 * which create sections and entries the first time they are seen; bytes writes them back with the
 * top level first. IniStore wraps one IniDocument and a path: open parses the file, the
 * SettingsStore calls change only the document in memory, and nothing reaches disk until commit
 * calls saveIniFile. Nested names are plain strings joined by a backslash and matched by below.
 */
#include "core/settings/ini_file.h"

#include <algorithm>
#include <system_error>

#include "core/score_book.h"
#include "core/settings/settings_text.h"

namespace pinzo {

namespace fs = std::filesystem;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Position of c in s, stepping over double-byte characters: "]" and "\" are
// also the second byte of characters such as ゾ and 表.
std::size_t findChar(std::string_view s, char c) {
    // A lead byte makes the loop skip the byte after it, so a trailing byte equal to c is never
    // matched; a lead byte in the last place pushes i past the end and the result is npos.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == c) return i;
        if (isLeadByte(static_cast<unsigned char>(s[i]))) ++i;
    }
    return std::string_view::npos;
}

bool quoted(std::string_view v) {
    // At least two bytes are needed, so a lone quote is not taken as an empty quoted value;
    // "'abc'" is quoted, but a value that opens with a double quote and ends with a single quote
    // is not.
    return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The part of a section name below parent, or nothing when it is not below.
std::optional<std::string_view> below(std::string_view name, std::string_view parent) {
    // An empty parent has every name below it, the empty top-level name too. Examples:
    // below("DataBase\DB1", "database") gives "DB1"; below("DataBaseX", "DataBase") gives nothing,
    // because the byte after the parent is not a backslash.
    if (parent.empty()) return name;
    if (name.size() <= parent.size() || name[parent.size()] != '\\') return std::nullopt;
    if (!sameName(name.substr(0, parent.size()), parent)) return std::nullopt;
    return name.substr(parent.size() + 1);
}

}  // namespace

// Folds only A-Z. A lead byte and the byte after it must match exactly, so the second byte of a
// double-byte character is never case-folded.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        // A lead byte at the very end stands alone and compares as it is.
        if (isLeadByte(ca) && i + 1 < a.size()) {
            if (ca != cb || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        if (lower(ca) != lower(cb)) return false;
    }
    return true;
}

// Steps through the name the same way sameName does, skipping the byte after each lead byte, so
// the map keys and sameName agree on which names are equal.
std::string foldedName(std::string_view name) {
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (isLeadByte(c)) {
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The lookup goes through the folded index, so "KEY" finds an entry stored as "Key". The pointer
// points into entries, and a later push_back in at can invalidate it.
const IniDocument::Entry* IniDocument::Section::find(std::string_view key) const {
    const auto it = index.find(foldedName(key));
    return it == index.end() ? nullptr : &entries[it->second];
}

IniDocument::Entry& IniDocument::Section::at(std::string_view key, bool& added) {
    // try_emplace records entries.size() before the push, so the new index slot points at the
    // entry about to be appended. For a repeated key the old position stays, and so does the first
    // spelling of the key.
    const auto [it, fresh] = index.try_emplace(foldedName(key), entries.size());
    added = fresh;
    if (fresh) entries.push_back(Entry{std::string(key), {}});
    return entries[it->second];
}

IniDocument IniDocument::parse(std::string_view bytes) {
    IniDocument doc;
    // Values above the first section header belong to the top level, and
    // so do those below "[]"; it is made when it gets its first value, as
    // the writer writes nothing for an empty top level.
    constexpr std::size_t kTopLevelNotYet = static_cast<std::size_t>(-1);
    // Holds the position in sections_ of the section that now receives values, or the sentinel
    // while the top level has not been made.
    std::size_t current = kTopLevelNotYet;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without an LF takes the rest of the text. Otherwise end + 1 also drops the
        // LF.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // The CR is cut before trim because isBlank does not count it. CR LF and LF files
        // therefore give the same keys.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        // Only a ';' at the start of the trimmed line marks a comment. A ';' later in a value
        // stays part of the value.
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            std::size_t close = findChar(line, ']');
            // A name ending in a lone lead byte: its "]" is the last one.
            if (close == std::string_view::npos) close = line.rfind(']');
            // With no ']' at all, the name runs to the end of the line, so "[Setup" opens section
            // "Setup".
            if (close == 0 || close == std::string_view::npos) close = line.size();
            // A name seen before goes on where it left off.
            const std::string_view name = trim(line.substr(1, close - 1));
            // "[]" or "[ ]" goes back to the top level without creating it.
            current = name.empty() ? kTopLevelNotYet : doc.sectionIndex(name);
            continue;
        }
        // Only the first '=' splits the line, so a value may itself hold '='. A line without one
        // is skipped.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        if (key.empty()) continue;
        // One matching pair is removed: "'abc'" gives abc, and a value written as two quotes, a,
        // two quotes keeps one pair around a.
        if (quoted(value)) value = value.substr(1, value.size() - 2);
        // sectionIndex("") inserts at the front and moves every other section one place on. That
        // is safe here only because current holds no named position at that moment.
        if (current == kTopLevelNotYet) current = doc.sectionIndex("");
        // The first of two equal keys is the one that counts.
        bool added = false;
        Entry& entry = doc.sections_[current].at(key, added);
        if (added) entry.value = std::string(value);
    }
    return doc;
}

std::string IniDocument::bytes() const {
    std::string out;
    auto writeEntries = [&out](const Section& s) {
        for (const Entry& e : s.entries) {
            out += e.key;
            out += '=';
            const std::string_view v = e.value;
            // Quotes are added when parse would change the value: outer blanks would be trimmed,
            // and an already quoted value would be unwrapped. So " x" is written inside quotes,
            // and "a" in quotes is written with a second pair, which parse reads back as the
            // quoted "a".
            const bool needsQuotes = (!v.empty() && (isBlank(v.front()) || isBlank(v.back()))) || quoted(v);
            if (needsQuotes) out += '"';
            out += v;
            if (needsQuotes) out += '"';
            out += "\r\n";
        }
    };
    // The top level is written first and without a header, because parse gives every value above
    // the first header to it.
    for (const Section& s : sections_) {
        if (s.name.empty()) writeEntries(s);
    }
    for (const Section& s : sections_) {
        if (s.name.empty()) continue;
        out += '[';
        out += s.name;
        out += "]\r\n";
        writeEntries(s);
    }
    return out;
}

IniDocument::Section* IniDocument::section(std::string_view name) {
    const auto it = index_.find(foldedName(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const IniDocument::Section* IniDocument::section(std::string_view name) const {
    const auto it = index_.find(foldedName(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

// Named sections are appended, which keeps file order. The top level goes to the front instead, so
// every other position moves and the whole index is rebuilt; positions returned earlier are stale
// after that.
std::size_t IniDocument::sectionIndex(std::string_view name) {
    const auto found = index_.find(foldedName(name));
    if (found != index_.end()) return found->second;
    if (!name.empty()) {
        index_.emplace(foldedName(name), sections_.size());
        sections_.push_back(Section{std::string(name), {}, {}});
        return sections_.size() - 1;
    }
    // The top level comes first, where the file has it.
    sections_.insert(sections_.begin(), Section{});
    reindex();
    return 0;
}

// Rebuilds the name map after an insert or erase has moved positions.
void IniDocument::reindex() {
    index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) index_.emplace(foldedName(sections_[i].name), i);
}

const std::string* IniDocument::find(std::string_view sectionName, std::string_view key) const {
    const Section* s = section(sectionName);
    if (!s) return nullptr;
    const Entry* e = s->find(key);
    return e ? &e->value : nullptr;
}

bool IniDocument::set(std::string_view sectionName, std::string_view key, std::string_view value) {
    // Refuses anything parse would read back differently. A line break would split the line, a ']'
    // would end the header early, outer blanks would be trimmed, an '=' would split the key, and a
    // key starting with '[' or ';' would read as a header or a comment. An empty section name is
    // allowed and means the top level.
    if (hasLineBreak(sectionName) || hasLineBreak(key) || hasLineBreak(value)) return false;
    if (findChar(sectionName, ']') != std::string_view::npos || trim(sectionName) != sectionName) return false;
    if (key.empty() || trim(key) != key || key.find('=') != std::string_view::npos || key.front() == '[' ||
        key.front() == ';') {
        return false;
    }
    bool added = false;
    // A missing section or key is created. An existing key keeps its first spelling and takes the
    // new value.
    sections_[sectionIndex(sectionName)].at(key, added).value = std::string(value);
    return true;
}

bool IniDocument::hasSection(std::string_view name) const { return section(name) != nullptr; }

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::string> IniDocument::keys(std::string_view name) const {
    std::vector<std::string> out;
    if (const Section* s = section(name)) {
        for (const Entry& e : s->entries) out.push_back(e.key);
    }
    return out;
}

// A name that is not present is ignored. After the erase, reindex renumbers the sections that
// followed it.
void IniDocument::removeSection(std::string_view name) {
    const auto it = index_.find(foldedName(name));
    if (it == index_.end()) return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    reindex();
}

fs::path iniBackupPathFor(const fs::path& path) {
    fs::path bak = path;
    bak.replace_extension(settings_text::kBackupExtension);
    return bak;
}

bool saveIniFile(const fs::path& path, std::string_view bytes, FileSystem& files, const fs::path& keep, bool secret) {
    ReplaceRule rule{.backupFor = [](const fs::path& target) { return iniBackupPathFor(target); },
                     .backupRequired = true,
                     .keep = keep};
    // Owner-only permissions are set only for a secret file. Otherwise perms keeps the rule's
    // default.
    if (secret) rule.perms = fs::perms::owner_read | fs::perms::owner_write;
    return replaced(replaceFile(path, bytes, rule, files));
}

IniStore::IniStore(fs::path path, FileSystem& files, fs::path keep)
    : path_(std::move(path)), files_(&files), keep_(std::move(keep)) {}

IniStore IniStore::open(const fs::path& path, FileSystem& files) {
    IniStore store(path, files);
    std::string bytes;
    // An empty path gives a store that lives in memory only. Any read status other than Read
    // leaves doc_ empty.
    if (!path.empty() && readWholeFile(path, bytes) == ReadStatus::Read) store.doc_ = IniDocument::parse(bytes);
    return store;
}

std::optional<std::string> IniStore::find(std::string_view section, std::string_view key) {
    const std::string* value = doc_.find(section, key);
    if (!value) return std::nullopt;
    return *value;
}

bool IniStore::put(std::string_view section, std::string_view key, std::string_view value) {
    return doc_.set(section, key, value);
}

bool IniStore::hasKey(std::string_view section, std::string_view key) { return doc_.find(section, key) != nullptr; }

// True for the section itself or for any section whose name starts with it plus a backslash, so
// "DataBase" exists when only "DataBase\DB1" is stored. An empty name is true as soon as any
// section exists.
bool IniStore::hasSection(std::string_view section) {
    for (const std::string& name : doc_.sectionNames()) {
        if (below(name, section)) return true;
        if (sameName(name, section)) return true;
    }
    return false;
}

std::vector<std::string> IniStore::keys(std::string_view section) { return doc_.keys(section); }

// With "DataBase\DB1" and "DataBase\DB2\X" stored, sections("DataBase") gives DB1 and DB2.
// findChar keeps a backslash inside a double-byte character from splitting it. Names that differ
// only in case are listed once, in first-seen order.
std::vector<std::string> IniStore::sections(std::string_view section) {
    std::vector<std::string> out;
    for (const std::string& name : doc_.sectionNames()) {
        const std::optional<std::string_view> rest = below(name, section);
        // An empty rest means the name is the section itself.
        if (!rest || rest->empty()) continue;
        const std::string child(rest->substr(0, findChar(*rest, '\\')));
        const bool seen = std::any_of(out.begin(), out.end(), [&](const std::string& c) { return sameName(c, child); });
        if (!seen) out.push_back(child);
    }
    return out;
}

// Walks a copy of the names, because each removal reshapes sections_. It removes the section and
// everything below it, and an empty name removes every section.
bool IniStore::removeSection(std::string_view section) {
    for (const std::string& name : doc_.sectionNames()) {
        if (sameName(name, section) || below(name, section)) doc_.removeSection(name);
    }
    return true;
}

// A store without a path has nothing to write. The file counts as secret while Entry holds a
// non-empty Password, so the file's permissions follow its content on each commit.
bool IniStore::commit() {
    if (path_.empty()) return true;
    const std::string* password = doc_.find("Entry", "Password");
    return saveIniFile(path_, doc_.bytes(), *files_, keep_, password && !password->empty());
}

}  // namespace pinzo
