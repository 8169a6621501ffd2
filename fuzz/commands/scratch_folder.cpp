/*
 * Gives commands a folder tree of their own to work on, with program, files and cwd folders under
 * one real root. The root is made once and removed at the end, while reset rebuilds the three
 * folders and their fixture files, so that one run does not see what another left there. reset
 * also moves the process into cwd, and leave takes it back to where it started.
 */
#include "commands/scratch_folder.h"

#include "scratch_base.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view validLines = "; a comment\n"
                                        "COM_A=\"Alpha\"\n"
                                        "COM_B=\"Beta\"\n"
                                        "COM_C=Gamma\n"
                                        "COM_A=\"Again\"\n"
                                        "K = \" v\"\n"
                                        "EMPTY=\"\"\n"
                                        "BLANK=\" \"\n"
                                        "com_b=\"lower\"\n";

} // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = (scratchBase() / "ini-translator-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern itself, so pattern names the new
    // folder from here on.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    // The file layer resolves links to real paths; the root must be one too.
    char* real = ::realpath(pattern.c_str(), nullptr);
    root_ = real;
    std::free(real);
    startFolder_ = fs::current_path().string();
    programDir_ = root_ + "/program/";
    filesDir_ = root_ + "/files/";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string ScratchFolder::pathOf(Fixture fixture) const {
    // Indexed by the fixture's value, so the names must stand in the order of the enum.
    static constexpr const char* names[fixtureCount] = {
        "com_valid.ini",  "com_empty.ini",  "com_crlf.ini",    "com_polish.ini", "com_binary.ini", "com_fifo.ini",
        "com_noread.ini", "com_folder.ini", "com_missing.ini", "com_link.ini",   "v.ini"};
    // A path of seven characters or fewer keeps the earlier target.
    return fixture == Short ? std::string(names[fixture]) : filesDir_ + names[fixture];
}

void ScratchFolder::reset(std::string_view binary) {
    std::error_code ignored;
    for (const char* part : {"/program", "/files", "/cwd"})
        fs::remove_all(root_ + part, ignored);
    for (const char* part : {"/program", "/files", "/cwd"})
        fs::create_directory(root_ + part);
    // The old cwd folder has just been deleted, so the process must enter the new one before
    // relative paths such as the Short fixture's work.
    if (::chdir((root_ + "/cwd").c_str()) != 0)
        std::abort();
    writeFile(pathOf(Valid), validLines);
    writeFile(pathOf(Empty), "");
    writeFile(pathOf(CrLf), "A=\"1\"\r\nB=\"2\"\r\nC=3\r\nCOM_A=\"crlf\"\r\n");
    // The D in PL_B is spelled \x44 because a hex escape runs on through hex digits: \x93D would
    // be read as one escape too large for a char.
    writeFile(pathOf(Polish), "PL_A=\"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85\"\n"
                              "PL_B=\"\xC5\x81\xC3\x93\x44\xC5\xB9\"\n"
                              "COM_A=\"\xC4\x85\xC4\x99\"\n"
                              "ARROW=\"a \xE2\x86\x92 b\"\n");
    writeFile(pathOf(Binary), binary);
    makeFifo(pathOf(Fifo));
    writeFile(pathOf(Unreadable), validLines);
    makeFolder(pathOf(Folder));
    // The target is relative, so it leads to the Valid fixture in the same folder.
    fs::create_symlink("com_valid.ini", pathOf(Link));
    writeFile(root_ + "/cwd/" + pathOf(Short), "COM_B=\"Bravo\"\nSHORT=\"s\"\n");
}

void ScratchFolder::leave() {
    if (::chdir(startFolder_.c_str()) != 0)
        std::abort();
}

bool ScratchFolder::holds(const std::string& path) const {
    // Two dots anywhere refuse the path, even inside a name. Other relative paths pass, and the
    // slash after root_ keeps out a sibling folder whose name merely starts with the root's.
    if (path.find("..") != std::string::npos)
        return false;
    return !path.starts_with('/') || path.starts_with(root_ + "/");
}

void ScratchFolder::writeFile(const std::string& path, std::string_view bytes) {
    // Removed first, because opening an existing link would write through to its target and
    // opening a FIFO would wait for a reader.
    remove(path);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ScratchFolder::makeFolder(const std::string& path) {
    remove(path);
    fs::create_directory(path);
}

void ScratchFolder::makeFifo(const std::string& path) {
    remove(path);
    ::mkfifo(path.c_str(), 0644);
}

void ScratchFolder::makeLink(const std::string& target, const std::string& path) {
    remove(path);
    std::error_code ignored;
    fs::create_symlink(target, path, ignored);
}

void ScratchFolder::remove(const std::string& path) {
    std::error_code ignored;
    // remove_all deletes a link without touching its target, empties a folder before deleting it,
    // and treats a missing path as no error.
    fs::remove_all(path, ignored);
}
