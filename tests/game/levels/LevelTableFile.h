/*
 * Parses the level table into rows that tests can compare with the game's level data. Lines that
 * are neither empty nor marked with # are cut at white space into seven columns, and the list
 * columns are cut again at commas, then at x or @. A file that can't be opened gives no rows, and
 * a column that doesn't start with a number where one is due throws.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The rows of game/levels/LevelTable.txt, read as its header describes them: the table the
// level generator writes the game's level data from.
namespace fixture {

struct TableRow {
    int level = 0;
    int timeLimit = 0;
    int obstacleLimit = -1; // "-": none
    int levelWidth = 0;
    std::vector<int> counts;
    std::vector<std::pair<int, int>> sizes;   // one per piece
    std::vector<std::pair<int, int>> modules; // (vertex count, stored position x)
};

inline std::vector<std::string> splitAt(const std::string& text, char mark)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, mark);)
        parts.push_back(part);
    return parts;
}

// With the mark x, "2000x2188" gives {2000, 2188}. A missing second half throws from at() instead
// of reading past the end.
inline std::pair<int, int> pairOf(const std::string& text, char mark)
{
    const std::vector<std::string> two = splitAt(text, mark);
    return {std::stoi(two.at(0)), std::stoi(two.at(1))};
}

inline std::vector<TableRow> readLevelTable()
{
    std::vector<TableRow> rows;
    std::ifstream file(CRAGTREK_SOURCE_DIR "/game/levels/LevelTable.txt");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        std::string time, obstacles, width, counts, sizes, modules;
        TableRow row;
        in >> row.level >> time >> obstacles >> width >> counts >> sizes >> modules;
        row.timeLimit = std::stoi(time);
        // The dash has to be caught first, since std::stoi throws on it.
        row.obstacleLimit = obstacles == "-" ? -1 : std::stoi(obstacles);
        row.levelWidth = std::stoi(width);
        for (const std::string& n : splitAt(counts, ','))
            row.counts.push_back(std::stoi(n));
        for (const std::string& s : splitAt(sizes, ','))
            row.sizes.push_back(pairOf(s, 'x'));
        // A single size stands for all pieces: five counts and one size become five equal entries,
        // so sizes[k] exists wherever counts[k] does.
        if (row.sizes.size() == 1)
            row.sizes.resize(row.counts.size(), row.sizes[0]);
        if (modules != "-")
            for (const std::string& m : splitAt(modules, ','))
                row.modules.push_back(pairOf(m, '@'));
        rows.push_back(row);
    }
    return rows;
}

} // namespace fixture
