/*
 * Holds a tab-separated table of texts, one column per language, and answers lookups in the
 * current language. Load comes first, then Start, which picks the language from the stored
 * preference, the system locale or the first column, in that order. Later choices go through
 * Choose, which also stores them, and both end in Set, which tells the listeners.
 */
#include "engine/services/Localization.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/services/Preferences.h"

namespace engine {

namespace {

const char* const kPreference = "language";

// Keeps empty cells, so columns stay in place: "a", tab, tab, "b" gives {"a", "", "b"}. Even an
// empty line gives one cell, which is why Load may take the first cell unchecked.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

}  // namespace

void Localization::Load(const std::string& table, const std::string& label) {
    std::istringstream in(table);
    std::string line;
    // Built in locals and moved into the members at the end, so a table that throws leaves the old
    // one in use.
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>> texts;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (languages.empty()) {
            // The first line that is neither empty nor a comment is the header; its first cell
            // stands over the keys and is ignored.
            languages.assign(cells.begin() + 1, cells.end());
            if (languages.empty())
                throw std::runtime_error(label + ":" + std::to_string(number) + ": the header names no language");
            continue;
        }
        if (cells.size() > languages.size() + 1)
            throw std::runtime_error(label + ":" + std::to_string(number) + ": more columns than the header's " +
                                     std::to_string(languages.size()) + " languages");
        std::string key = cells[0];
        cells.erase(cells.begin());
        // Pads short rows, so each row has one cell per language and Text can index it directly.
        // With the languages en and de, a row giving only "Play" becomes {"Play", ""}. A repeated
        // key replaces the earlier row.
        cells.resize(languages.size());
        texts[key] = std::move(cells);
    }
    languages_ = std::move(languages);
    texts_ = std::move(texts);
    // A language the new table still has is kept; otherwise the first column takes over. Listeners
    // are not called here.
    if (std::find(languages_.begin(), languages_.end(), language_) == languages_.end())
        language_ = languages_.empty() ? "" : languages_[0];
}

const std::string& Localization::BaseLanguage() const {
    // Gives the returned reference something lasting to point to when no table is loaded.
    static const std::string none;
    return languages_.empty() ? none : languages_[0];
}

int Localization::LanguageIndex() const {
    auto it = std::find(languages_.begin(), languages_.end(), language_);
    return it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
}

void Localization::Start(Preferences& prefs, Log& log, const std::string& systemLocale) {
    // Kept as pointers for Choose, so both objects must outlive their use here.
    prefs_ = &prefs;
    log_ = &log;
    if (languages_.empty()) return;
    std::string why;
    std::string chosen;
    int stored = prefs.GetInt(kPreference, -1);
    // The preference is a column number, so reordering the table's columns changes what a stored
    // choice means. A number past the last column falls through to the system locale.
    if (prefs.HasKey(kPreference) && stored >= 0 && stored < static_cast<int>(languages_.size())) {
        chosen = languages_[stored];
        why = "stored";
    } else if (std::string matched = Match(systemLocale, languages_); !matched.empty()) {
        chosen = matched;
        why = "system " + systemLocale;
    } else {
        chosen = languages_[0];
        why = systemLocale.empty() ? "no system language" : "system " + systemLocale + " not spoken";
    }
    log.Write("Language " + chosen + " (" + why + ")");
    // Goes to Set rather than Choose, so an automatic pick is not stored and the system locale is
    // consulted again next time.
    Set(chosen);
}

bool Localization::Choose(const std::string& language) {
    auto it = std::find(languages_.begin(), languages_.end(), language);
    if (it == languages_.end()) return false;
    if (prefs_) prefs_->SetInt(kPreference, static_cast<int>(it - languages_.begin()));
    if (log_) log_->Write("Language " + language + " (chosen)");
    Set(language);
    return true;
}

void Localization::Set(const std::string& language) {
    language_ = language;
    // A copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    // Since the round runs over the copy, a listener removed during it is still called, and one
    // added waits for the next change.
    for (auto& [id, fn] : listeners) fn(language_);
}

std::string Localization::Text(const std::string& key, const std::string& fallback) const {
    auto it = texts_.find(key);
    if (it == texts_.end()) return fallback;
    // An empty cell counts as untranslated: the lookup goes on to the first column, then to the
    // caller's fallback.
    int i = LanguageIndex();
    if (i >= 0 && !it->second[i].empty()) return it->second[i];
    if (!it->second.empty() && !it->second[0].empty()) return it->second[0];
    return fallback;
}

std::string Localization::Match(const std::string& locale, const std::vector<std::string>& languages) {
    // "de_DE.UTF-8@euro" and "de-AT" both start with the language's letters.
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" and "POSIX" name no language and are reduced to "c" and "posix" by the loop above.
    if (code.empty() || code == "c" || code == "posix") return "";
    for (const std::string& l : languages)
        if (ToLower(l) == code) return l;
    return "";
}

std::string Localization::FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    // An empty variable counts as unset: null, "" and "de_DE.UTF-8" give the last. The order
    // matters, as LC_ALL overrides the others.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) return v;
    return "";
}

int Localization::AddListener(std::function<void(const std::string&)> fn) {
    // Numbers are not reused after a removal, so an old id cannot remove a newer listener.
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Localization::RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
                     listeners_.end());
}

}  // namespace engine
