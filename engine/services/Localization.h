#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Log;
class Preferences;

/// The languages the content speaks and the one chosen. The words shown on
/// screen come from a table (content/texts.tsv): a header row "name<TAB>en<TAB>de..."
/// naming the languages, then one row per text. The first language is the
/// one everything falls back to. The choice is stored as the integer
/// preference "language" (the column, from 0), so it outlasts a restart; with
/// nothing stored the system's language is taken when the table has it.
class Localization {
public:
    /// Reads a table ('#' lines and blank lines skipped); throws std::runtime_error,
    /// naming `label`, for a row with more columns than the header.
    void Load(const std::string& table, const std::string& label);

    const std::vector<std::string>& Languages() const { return languages_; }
    /// "" while no table is loaded.
    const std::string& Language() const { return language_; }
    /// The first language of the table ("" with none).
    const std::string& BaseLanguage() const;
    int LanguageIndex() const;

    /// Picks the language once at start: the stored one, else the system's
    /// (a locale such as "de_DE.UTF-8" or "pt-BR"), else the first. Logs why.
    void Start(Preferences& prefs, Log& log, const std::string& systemLocale);
    /// Switches to a language of the table and stores it; false (nothing
    /// changed) for one the table does not have.
    bool Choose(const std::string& language);

    /// The text in the chosen language, else in the first, else `fallback`.
    std::string Text(const std::string& key, const std::string& fallback = "") const;

    /// The table's language a locale names: "de" for "de_DE.UTF-8", "de-AT"
    /// or "DE"; "" for "C", "POSIX", an empty one or one not in `languages`.
    static std::string Match(const std::string& locale, const std::vector<std::string>& languages);
    /// The locale the desktop's environment names for messages: LC_ALL, then
    /// LC_MESSAGES, then LANG, as POSIX orders them (the first set and not empty).
    static std::string FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

    /// Called with the new language after every change (and after Start).
    int AddListener(std::function<void(const std::string&)> fn);
    void RemoveListener(int id);

private:
    void Set(const std::string& language);

    std::vector<std::string> languages_;
    std::map<std::string, std::vector<std::string>> texts_;
    std::string language_;
    Preferences* prefs_ = nullptr;
    Log* log_ = nullptr;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
