#pragma once

#include <string>
#include <string_view>

// A folder under the system's temporary folder for one fuzzing process, made
// afresh for every input: the program folder (database.ini, translation.ini),
// a folder of language files of every kind the open dialog may hand over,
// and the current folder, where the one short relative name points.
class ScratchFolder {
public:
    // The language files the open command is tried on.
    enum Fixture { Valid, Empty, CrLf, Polish, Binary, Fifo, Unreadable, Folder, Missing, Link, Short, fixtureCount };

    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empties the folder, writes every fixture again (binary is the content
    // of the Binary fixture) and makes its current folder the process's.
    void reset(std::string_view binary);
    // Goes back to the current folder the process had before reset.
    void leave();

    const std::string& root() const { return root_; }
    const std::string& programDir() const { return programDir_; }
    std::string databasePath() const { return programDir_ + "database.ini"; }
    std::string translationPath() const { return programDir_ + "translation.ini"; }
    // The path the open dialog hands over for a fixture.
    std::string pathOf(Fixture fixture) const;

    // Whether a path the program uses lies inside the folder (a relative
    // path lands in the current folder, which lies inside).
    bool holds(const std::string& path) const;

    // Puts a file, a folder, a FIFO or a link at path in place of what stands there.
    static void writeFile(const std::string& path, std::string_view bytes);
    static void makeFolder(const std::string& path);
    static void makeFifo(const std::string& path);
    static void makeLink(const std::string& target, const std::string& path);
    static void remove(const std::string& path);

private:
    std::string root_;
    std::string programDir_;
    std::string filesDir_;
    std::string startFolder_;
};
