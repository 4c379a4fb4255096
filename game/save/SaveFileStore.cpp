/*
 * Keeps one text on disk under a main path, with a temporary and a backup file beside it. Write
 * fills the temporary file, copies the current main file to the backup and then renames the
 * temporary one into place, so the main path goes from the old save to the new in one step. The
 * object holds just the folder and the name, so each call looks at the disk afresh. Write and Read
 * report failure as false with a reason text.
 */
#include "game/save/SaveFileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Text.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to run straight after the failed call: WriteDurably builds its message
// before ::close, which may change errno.
std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Writes the whole text to `path` and flushes it to the disk before closing.
bool WriteDurably(const std::string& path, const std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        // One call may take fewer bytes than asked: if 4096 of 10000 go out, data moves on by 4096
        // and left becomes 5904. An empty text skips the loop and leaves an empty file.
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = Reason("cannot write", path);
            ::close(fd);
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (::fsync(fd) != 0) {
        error = Reason("cannot flush", path);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason("cannot close", path);
        return false;
    }
    return true;
}

// Flushes a folder's entries (a rename inside it) to the disk.
void FlushFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    // An empty file still counts as read: inserting nothing sets the fail bit on buffer, while the
    // result looks at the bad bit of in.
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

}  // namespace

SaveFileStore::SaveFileStore(std::string folderPath, std::string name)
    : folder(std::move(folderPath)), fileName(std::move(name)) {}

bool SaveFileStore::HasFile(bool backup) const {
    std::error_code ignored;
    return fs::is_regular_file(backup ? BackupPath() : MainPath(), ignored);
}

bool SaveFileStore::Write(const std::string& text, std::string& error) const {
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        error = "cannot create the folder " + folder + ": " + failure.message();
        return false;
    }
    if (!WriteDurably(TemporaryPath(), text, error)) {
        return false;
    }
    if (HasMainFile()) {
        std::string previous;
        // A main file that cannot be read leaves the backup alone and the save goes on; a backup
        // that cannot be written stops the save before the rename.
        if (ReadWhole(MainPath(), previous) && !WriteDurably(BackupPath(), previous, error)) {
            return false;
        }
    }
    if (std::rename(TemporaryPath().c_str(), MainPath().c_str()) != 0) {
        error = Reason("cannot rename the new save to", MainPath());
        return false;
    }
    FlushFolder(folder);
    return true;
}

bool SaveFileStore::Read(bool backup, std::string& text, std::string& error) const {
    const std::string path = backup ? BackupPath() : MainPath();
    if (!ReadWhole(path, text)) {
        error = Reason("cannot read", path);
        return false;
    }
    return true;
}

std::string SaveFileStore::SetAside(bool backup) const {
    const std::string path = backup ? BackupPath() : MainPath();
    std::error_code ignored;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, ignored)) {
            // Takes the first free number: with ".damaged-1" present the file becomes
            // ".damaged-2". A failed rename gives an empty string, as does having all 999 names
            // taken.
            return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
        }
    }
    return {};
}

void SaveFileStore::DeleteAll() const {
    std::error_code ignored;
    for (const std::string& path : {MainPath(), TemporaryPath(), BackupPath()}) {
        fs::remove(path, ignored);
    }
}

std::vector<std::string> SaveFileStore::Files() const {
    std::vector<std::string> names;
    std::error_code failure;
    // A folder that cannot be opened yields the end iterator, so the result is an empty list.
    for (const auto& entry : fs::directory_iterator(folder, failure)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string SaveFileStore::SafeFileName(const std::string& setting, const std::string& defaultName) {
    std::string name = engine::Trimmed(setting);
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) {
        name = engine::Trimmed(name.substr(slash + 1));
    }
    // "../a/slot.json" is cut after the slash at index 4 and gives "slot.json"; "saves/" leaves
    // nothing and ".." names a folder, so both give the default.
    return name.empty() || name == "." || name == ".." ? defaultName : name;
}

}  // namespace game
