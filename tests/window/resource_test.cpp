// SPDX-License-Identifier: GPL-3.0-or-later
// The same catalogue and pictures opened and played over and over: memory
// must not grow (no leak in the picture control or the answer list).
#include "window_fixture.h"

#include "tests/fixtures/jpeg_writer.h"
#include "window/wildrix_routines.h"

#include <fstream>

#include <unistd.h>

namespace {

long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class ResourceTest : public WindowTest {
protected:
    // Opens the window, plays a quiz to its end and a whole slideshow.
    void PlayOnce()
    {
        TfWildrix& form = StartWindow();
        for (int press = 0; press < 100 && form.btStart->Enabled(); ++press) {
            if (form.btStart->Caption() == "Antwort")
                SelectAnswer(AnimalName(Probe().LevelAnimals(), Probe().Animal()));
            Press();
        }
        Choose(form.mSettingsShortNames);
        Choose(form.mFileSlideshow);
        while (form.tiWildrix->Enabled())
            test_seam::FireTick(*form.tiWildrix);
        Boxes();
        form_.reset();
        fWildrix = nullptr;
    }
};

TEST_F(ResourceTest, PlayingAgainAndAgainTakesNoMoreMemory)
{
#ifdef WILDRIX_SANITIZE
    GTEST_SKIP() << "the sanitizers keep freed memory; LeakSanitizer checks this build";
#endif
    std::vector<TAnimalEntry> herd;
    for (int i = 0; i < 12; ++i)
        herd.push_back({"Tier " + std::to_string(i), i % 2 ? "Kurz" : "-", "2"});
    WriteCatalogue(herd);
    for (int i = 0; i < 12; ++i)
        WritePicture("Tier " + std::to_string(i), 300, 200);

    for (int round = 0; round < 15; ++round)
        PlayOnce();
    const long warm = ResidentKilobytes();
    for (int round = 0; round < 80; ++round)
        PlayOnce();
    const long after = ResidentKilobytes();
    // One 300 × 200 picture leaked per question or slide would be 450 MB here.
    EXPECT_LT(after - warm, 3 * 1024) << "from " << warm << " kB to " << after << " kB";
}

}  // namespace
