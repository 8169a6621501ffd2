/*
 * Gives a test a scratch folder of its own: the constructor creates it, file and write turn bare
 * names into full paths inside it, and names and readBytes show what the tested code left there.
 * The paths handed out are plain strings, so the TempDir must outlive their use.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything
// in it when the test ends. path() ends with a separator, like ProgramDir.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ini-translator-test-XXXXXX").string();
        // mkdtemp fills in the six X of pattern in place, hence the writable buffer.
        root_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // Without the owner's rights, which a test may have taken away, the folder could not be
        // emptied.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path() const { return root_.string() + "/"; }
    std::string file(std::string_view name) const { return path() + std::string(name); }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string write(std::string_view name, std::string_view bytes) const {
        const std::string target = file(name);
        // The unnamed stream closes with this statement, so the bytes are written out before the
        // caller gets the path.
        std::ofstream(target, std::ios::binary) << bytes;
        return target;
    }

private:
    std::filesystem::path root_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
