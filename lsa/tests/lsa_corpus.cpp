// Writes a synthetic game file in the layout of "parties.txt" to standard output, for the
// toolkit's tests and bench/lsa_bench.sh: the 34-line header, then per game one stored line
// "<score>   <move record>" and an empty line per move. Pieces of side 0 ("b") drift from squares
// 1..10 towards 72..81 and those of side 5 ("r") the other way, as in a played game; the records
// describe the position before each move, as the computer's records do.
//
// Usage: lsa_corpus [GAMES [SEED]]   (defaults 1000 games, seed 1)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The start position of the board, one text row per grid row: '0' and '5' are the two playing
// sides, '.' an empty hole, '1'..'4' the pieces that never move (their holes are not counted).
const char* const board_rows[] = {
    "############################",
    "#############0##############",
    "############0 0#############",
    "###########0 0 0############",
    "##########0 0 0 0###########",
    "#1 1 1 1 . . . . . 2 2 2 2##",
    "##1 1 1 . . . . . . 2 2 2###",
    "###1 1 . . . . . . . 2 2####",
    "####1 . . . . . . . . 2#####",
    "#####. . . . . . . . .######",
    "####3 . . . . . . . . 4#####",
    "###3 3 . . . . . . . 4 4####",
    "##3 3 3 . . . . . . 4 4 4###",
    "#3 3 3 3 . . . . . 4 4 4 4##",
    "##########5 5 5 5###########",
    "###########5 5 5############",
    "############5 5#############",
    "#############5##############",
};

struct Square {
    int x;
    int y;
};

std::vector<Square> counted_squares()
{
    std::vector<Square> squares { { 0, 0 } }; // square numbers start at 1
    int y = 0;
    for (const char* row : board_rows) {
        for (int x = 0; row[x]; ++x)
            if (row[x] == '.' || row[x] == '0' || row[x] == '5')
                squares.push_back({ x, y });
        ++y;
    }
    return squares;
}

}

int main(int argc, char** argv)
{
    const long games = argc > 1 ? std::atol(argv[1]) : 1000;
    std::mt19937 rng(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1u);
    const std::vector<Square> squares = counted_squares();
    const int last = static_cast<int>(squares.size()) - 1; // 81

    for (int i = 0; i < 17; ++i)
        std::printf("# synthetic game file, header line %d of 17\n\n", i + 1);

    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::string record;
    std::vector<std::string> lines;
    for (long g = 0; g < games; ++g) {
        std::vector<char> owner(last + 1, 0); // 0 empty, 'b' or 'r'
        for (int s = 1; s <= 10; ++s)
            owner[s] = 'b';
        for (int s = last - 9; s <= last; ++s)
            owner[s] = 'r';
        auto home_reached = [&](char side) {
            for (int s = 1; s <= 10; ++s)
                if (owner[side == 'b' ? last + 1 - s : s] != side)
                    return false;
            return true;
        };

        lines.clear();
        char side = uniform(0, 1) ? 'b' : 'r';
        char winner = 0;
        for (int move = 0; move < 400 && !winner; ++move, side = side == 'b' ? 'r' : 'b') {
            // A forward move of a random piece: b pieces climb the numbers, r pieces descend.
            int from = 0;
            int to = 0;
            for (int tries = 0; tries < 200 && !to; ++tries) {
                int s = uniform(1, last);
                if (owner[s] != side)
                    continue;
                int step = uniform(1, 30);
                int target = side == 'b' ? std::min(last, s + step) : std::max(1, s - step);
                if (owner[target] == 0) {
                    from = s;
                    to = target;
                }
            }
            if (!to)
                continue; // blocked this turn
            record = std::to_string(squares[from].x) + " " + std::to_string(squares[from].y) + " "
                + std::to_string(squares[to].x) + " " + std::to_string(squares[to].y) + "  ";
            for (int s = 1; s <= last; ++s)
                if (owner[s])
                    record += owner[s] + std::to_string(s) + " ";
            lines.push_back(record);
            owner[to] = owner[from];
            owner[from] = 0;
            if (home_reached(side))
                winner = side;
        }
        int score = uniform(0, 400) * (winner == 'b' ? 1 : -1);
        for (const std::string& line : lines)
            std::printf("%d   %s\n\n", score, line.c_str());
    }
    return 0;
}
