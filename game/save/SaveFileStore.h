#pragma once

#include <string>
#include <vector>

namespace game {

// The save file and its two companions in one folder: the ".tmp" file being written and the ".bak"
// file holding the previous save. Writes survive a crash or a power cut at any moment.
class SaveFileStore {
public:
    SaveFileStore(std::string folder, std::string fileName);

    const std::string& Folder() const { return folder; }
    std::string MainPath() const { return folder + "/" + fileName; }
    std::string TemporaryPath() const { return MainPath() + ".tmp"; }
    std::string BackupPath() const { return MainPath() + ".bak"; }
    bool HasMainFile() const { return HasFile(false); }
    // Whether the main file, or the backup when `backup`, is there as a regular file.
    bool HasFile(bool backup) const;

    // Writes the text as the new save: the temporary file is written and flushed to disk, the old save
    // becomes the backup, the temporary file is renamed over the main one and the folder is flushed.
    // False with the reason in `error`; the files already there are left as they were.
    bool Write(const std::string& text, std::string& error) const;
    // The text of the main file, or of the backup when `backup`; false when it cannot be read.
    bool Read(bool backup, std::string& text, std::string& error) const;
    // Moves an unreadable file aside (".damaged-N") so that no later write replaces it; the new name,
    // or empty when nothing was moved.
    std::string SetAside(bool backup) const;
    // Removes the main file and both companions where they exist.
    void DeleteAll() const;
    // The names of the files in the folder, sorted.
    std::vector<std::string> Files() const;

    // The last path component of a setting, trimmed; the default name when that is blank.
    static std::string SafeFileName(const std::string& setting, const std::string& defaultName);

private:
    std::string folder;
    std::string fileName;
};

}  // namespace game
