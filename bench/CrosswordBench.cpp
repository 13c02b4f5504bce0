// The crossword generator on 15 x 15 with 40 German answers, and on 255 x 255 with the same list
// and with a list that barely crosses (each answer one letter repeated), so that the failure
// counters run to their bound. Prints time and attempts and compares the time per attempt with a
// bare exhaustive scan of the same grid (every start, both directions, on a plain array); fails
// when the generator takes more than twice as long per attempt.
#include "platform/base/CrtRandom.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Utf8.h"
#include "specials/crossword/CrosswordModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

const char* const kGerman[] = {"Straße", "Bäcker", "Öl",     "Übung",  "Maß",    "Fuß",     "Größe", "Käse",
                               "Apfel",  "Birne",  "Zug",    "Haus",   "Garten", "Fenster", "Tür",   "Schlüssel",
                               "Wasser", "Brot",   "Milch",  "Stuhl",  "Tisch",  "Lampe",   "Buch",  "Papier",
                               "Stift",  "Schule", "Kirche", "Brücke", "Fluss",  "Berg",    "Wald",  "Wiese",
                               "Blume",  "Baum",   "Vogel",  "Katze",  "Hund",   "Pferd",   "Kuh",   "Schaf"};

// Random draws the last generation used: the generator's state is found again from the seed.
long Draws(unsigned seed)
{
    const int probe[4] = {CrtRand(), CrtRand(), CrtRand(), CrtRand()};
    CrtSrand(seed);
    std::vector<int> seq;
    for (long n = 0; n < 50000000; ++n) {
        seq.push_back(CrtRand());
        const size_t k = seq.size();
        if (k >= 4 && seq[k - 4] == probe[0] && seq[k - 3] == probe[1] && seq[k - 2] == probe[2] &&
            seq[k - 1] == probe[3])
            return (long)k - 4;
    }
    return -1;
}

std::vector<std::u32string> Folded(const std::vector<std::string>& words)
{
    std::vector<std::u32string> out;
    for (const std::string& w : words) {
        const std::string lower = Utf8ToLower(w);
        std::u32string s;
        for (size_t i = 0; i < lower.size();) s.push_back(Utf8Decode(lower, i));
        out.push_back(s);
    }
    return out;
}

// Every start of every word in both directions over a plain array, counting crossings.
double BareScanPerWord(const CCrosswordGrid* grid, int rows, int cols, const std::vector<std::u32string>& words)
{
    std::vector<char32_t> cells((size_t)rows * cols, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const CCrosswordCell* cell = grid->GetCell(r, c);
            if (cell && cell->HoldsLetter()) {
                const std::string lower = Utf8ToLower(cell->m_strString.str());
                size_t i = 0;
                cells[(size_t)r * cols + c] = Utf8Decode(lower, i);
            }
        }
    long sink = 0;
    const int rounds = std::max(1, 2000000 / (rows * cols));
    const auto t0 = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round)
        for (const std::u32string& w : words) {
            const int n = (int)w.size();
            int best = 0;
            auto scan = [&](size_t start, size_t stride) {
                int count = 0;
                for (int i = 0; i < n; ++i) {
                    const char32_t v = cells[start + (size_t)i * stride];
                    if (v == 0) continue;
                    if (v != w[(size_t)i]) return -1;
                    ++count;
                }
                return count;
            };
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c <= cols - n; ++c) best = std::max(best, scan((size_t)r * cols + c, 1));
            for (int r = 0; r <= rows - n; ++r)
                for (int c = 0; c < cols; ++c) best = std::max(best, scan((size_t)r * cols + c, (size_t)cols));
            sink += best;
        }
    const double t = Seconds(std::chrono::steady_clock::now() - t0);
    if (sink == -1) std::puts("");
    return t / (rounds * (double)words.size());
}

bool Run(const char* name, const std::vector<std::string>& words, int size)
{
    std::unique_ptr<CCrosswordModel> m(new CCrosswordModel);
    m->SetRows(size);
    m->SetColumns(size);
    for (const std::string& w : words) m->AddItem(w.c_str(), "Frage");
    int index = -1;
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = m->Generate(index);
    const double t = Seconds(std::chrono::steady_clock::now() - t0);
    if (!ok) {
        std::printf("%s: generation failed (%d)\n", name, m->GetLastError());
        return false;
    }
    // One draw for the direction, five for the first word's attempt, one for each later attempt.
    const long attempts = Draws(32767) - 6;
    const CCrosswordGrid* grid = m->GetGrid(index);
    int placed = 0;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            const CCrosswordCell* cell = grid->GetCell(r, c);
            placed += !cell->m_strRowWord.IsEmpty() + !cell->m_strColWord.IsEmpty();
        }
    const double perAttempt = t / (double)std::max(1L, attempts);
    const double bare = BareScanPerWord(grid, size, size, Folded(words));
    const double ratio = perAttempt / bare;
    std::printf("%-34s %3dx%-3d %9.4f s  %6ld attempts  %2d words placed  %8.2f us/attempt  bare %8.2f us  "
                "ratio %.2f\n",
                name, size, size, t, attempts, placed, perAttempt * 1e6, bare * 1e6, ratio);
    return ratio <= 2.0;
}

} // namespace

int main()
{
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    const std::vector<std::string> german(std::begin(kGerman), std::end(kGerman));
    std::vector<std::string> apart;
    for (int i = 0; i < 40; ++i) {
        // Letters a-z, then umlauts and digits, each repeated 3 to 8 times: no two answers share a letter.
        static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                                              "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "ä", "ö",
                                              "ü", "ß", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        std::string w;
        for (int k = 0; k < 3 + i % 6; ++k) w += letters[i];
        apart.push_back(w);
    }
    bool ok = Run("40 German answers", german, 15);
    ok = Run("40 German answers", german, 255) && ok;
    ok = Run("40 answers that barely cross", apart, 255) && ok;
    return ok ? 0 : 1;
}
