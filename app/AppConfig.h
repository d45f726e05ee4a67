#pragma once

#include <memory>
#include <string>

// The game's start-up settings from its "config.json": the one orientation it runs in, optionally
// its name (which names its save folder) and the key and sign of its encrypted scripts when they
// differ from the build's.
// Read once; a missing, empty or malformed file, or a value of the wrong type, leaves the
// defaults (landscape, no script key or sign of its own).
//
//   {"init_cfg": {"isLandscape": false, "name": "...", "scriptKey": "...", "scriptSign": "..."}}
class AppConfig
{
public:
    // Created on first use, reading "config.json" through the file utilities' search paths.
    static AppConfig* getInstance();
    // Forgets the instance, so that the next getInstance reads the file again.
    static void destroyInstance();

    ~AppConfig();

    // Reads and applies the file; an empty path means "config.json" found through the search
    // paths. Only a parse error, or arrays and objects nested deeper than the parser may go, is
    // logged.
    void load(const std::string& path);

    bool isLandscape() const { return _isLandscape; }
    // Empty when the game gives none.
    const std::string& getName() const { return _name; }
    // Empty when the game gives none. Secrets: never logged.
    const std::string& getScriptKey() const { return _scriptKey; }
    const std::string& getScriptSign() const { return _scriptSign; }

private:
    AppConfig();

    struct Document;

    bool _isLandscape = true;
    std::string _name;
    std::string _scriptKey;
    std::string _scriptSign;
    // The parsed file, kept for the life of the instance.
    std::unique_ptr<Document> _document;
};
