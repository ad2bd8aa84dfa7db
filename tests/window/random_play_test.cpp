// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded random command sequences, as a child clicking anything
// in any order; after every step the window must be in a state that a user
// would call sound.
#include "window/random_draw.h"
#include "window/score_text.h"
#include "window/wildrix_routines.h"
#include "window_fixture.h"

#include "tests/fixtures/jpeg_writer.h"

#include <QAction>

#include <random>
#include <set>
#include <sstream>

namespace {

#ifdef WILDRIX_SANITIZE
// Fewer sequences under a sanitizer, which makes every step slower.
constexpr int kSequences = 400;
#else
constexpr int kSequences = 2500;
#endif
// Counts the commands carried out; those that could not be given are drawn again.
constexpr int kSteps = 60;

// Level 1 empty, level 3 a single animal, duplicates, and pictures that are
// missing or broken.
const std::vector<TAnimalEntry> kHerd{
    {"Hausrind", "Rind", "24"}, {"Dromedar", "Kamel", "24"}, {"Trampeltier", "Kamel", "24"},
    {"Reh", "-", "24"},         {"Reh", "-", "24"},          {"Ohne Bild", "-", "24"},
    {"Kaputt", "-", "24"},      {"Elch", "-", "34"},         {"Gnu", "Gnu", "4"},
};

// catalogue tells whether the folder has any files at all; partialRecord adds stray bytes after
// the last whole record.
struct TCatalogueKind {
    const char* label;
    bool catalogue;
    bool partialRecord;
};
// The seed modulo 3 picks the kind: seed 1 plays the partial record, seed 2 no catalogue, seed 3
// the plain herd.
const TCatalogueKind kKinds[] = {
    {"herd", true, false}, {"herd with a partial record", true, true}, {"no catalogue", false, false}};

// Play() draws commands and runs them on a real form. Press() keeps its own books of what was
// asked and answered, and CheckInvariants() compares the window with them after every step. The
// first broken rule is kept in failure_ and ends the sequence.
class RandomPlay : public testing::Test {
protected:
    struct TCommand {
        const char* name;
        std::function<bool()> run;  // false when the user could not give it now
    };

    // The folders are written once and shared by all sequences.
    static void SetUpTestSuite()
    {
        for (const TCatalogueKind& kind : kKinds) {
            // Even the kind without a catalogue gets its empty folder, so that an index into
            // kKinds also fits folders_.
            folders_.push_back(std::make_unique<TTempFolder>());
            const TTempFolder& folder = *folders_.back();
            if (!kind.catalogue)
                continue;
            folder.Write("huftiere.dat", CatalogueBytes(kHerd) + (kind.partialRecord ? "xyz" : ""));
            // "Ohne Bild" is left out and so has no file; "Kaputt" gets one below that is no JPEG.
            for (const char* name : {"Hausrind", "Dromedar", "Trampeltier", "Reh", "Elch", "Gnu"})
                folder.Write(std::string("pics/") + name + ".jpg", EncodeTestJpeg({}));
            folder.Write("pics/Kaputt.jpg", "no picture");
        }
    }
    static void TearDownTestSuite() { folders_.clear(); }

    // Reachable as the user reaches it: the item and every menu above it enabled.
    static bool Choose(std::initializer_list<TMenuItem*> path)
    {
        // The last item in the path is the one triggered; those before it are the menus that lead
        // to it. The path must not be empty.
        for (TMenuItem* item : path) {
            if (!item->Enabled())
                return false;
        }
        (*(path.end() - 1))->Action()->trigger();
        return true;
    }

    // The commands refer to the form and to this fixture, so they must not be run once the form is
    // gone. An entry listed more than once is drawn more often: the main button has 3 chances in
    // 22. "Verlassen" goes through on one draw in eight, because it ends the sequence.
    std::vector<TCommand> Commands(TfWildrix& f)
    {
        return {
            {"Neuer Quiz", [&] { return Choose({f.mFile, f.mFileNew}); }},
            {"Huftier-Diashow", [&] { return Choose({f.mFile, f.mFileSlideshow}); }},
            {"1 Spieler", [&] { return Choose({f.mSettings, f.mSettingsPlayers, f.mSettingsPlayers1}); }},
            {"2 Spieler", [&] { return Choose({f.mSettings, f.mSettingsPlayers, f.mSettingsPlayers2}); }},
            {"Level 1", [&] { return Choose({f.mSettings, f.mSettingsLevel, f.mSettingsLevel1}); }},
            {"Level 2", [&] { return Choose({f.mSettings, f.mSettingsLevel, f.mSettingsLevel2}); }},
            {"Level 3", [&] { return Choose({f.mSettings, f.mSettingsLevel, f.mSettingsLevel3}); }},
            {"Level 4", [&] { return Choose({f.mSettings, f.mSettingsLevel, f.mSettingsLevel4}); }},
            {"Huftier-Kurznamen", [&] { return Choose({f.mSettings, f.mSettingsShortNames}); }},
            {"1,0 sec", [&] { return Choose({f.mSettings, f.mSettingsSlideshow, f.mSettingsSlideshow1}); }},
            {"3,0 sec", [&] { return Choose({f.mSettings, f.mSettingsSlideshow, f.mSettingsSlideshow4}); }},
            {"Hilfe", [&] { return Choose({f.mHelp, f.mHelpHelp}); }},
            {"Über", [&] { return Choose({f.mHelp, f.mHelpAbout}); }},
            {"main button", [&] { return Press(f); }},
            {"main button", [&] { return Press(f); }},
            {"main button", [&] { return Press(f); }},
            {"pause button",
             [&] {
                 if (!f.btPause->Enabled() || !f.btPause->Visible())
                     return false;
                 f.btPause->Click();
                 return true;
             }},
            {"pick an answer",
             [&] {
                 if (f.cobAnimals->Count() == 0)
                     return false;
                 // An empty list was turned away above, so the modulus is not zero.
                 f.cobAnimals->SetItemIndex(static_cast<int>(rng_() % f.cobAnimals->Count()));
                 return true;
             }},
            {"pick the right answer",
             [&] {
                 if (f.btStart->Caption() != "Antwort")
                     return false;
                 // Found by the text shown, the same way Press() judges, so with short names
                 // "Kamel" fits both animals that bear it.
                 const std::string right = AnimalName(Probe().LevelAnimals(), Probe().Animal());
                 for (int i = 0; i < f.cobAnimals->Count(); ++i) {
                     if (f.cobAnimals->Item(i) == right)
                         f.cobAnimals->SetItemIndex(i);
                 }
                 return true;
             }},
            {"timer tick", [&] { return Tick(f); }},
            {"timer tick", [&] { return Tick(f); }},
            {"Verlassen", [&] { return rng_() % 8 == 0 && Choose({f.mFile, f.mFileExit}); }},
        };
    }

    static bool Tick(TfWildrix& f)
    {
        // A stopped timer cannot fire. A running one is fired by hand, so the test need not wait
        // for the interval.
        if (!f.tiWildrix->Enabled())
            return false;
        test_seam::FireTick(*f.tiWildrix);
        return true;
    }

    // Presses the main button and keeps the books a user would keep.
    bool Press(TfWildrix& f)
    {
        if (!f.btStart->Enabled())
            return false;
        // Everything about the open question is read before the click, because the click changes
        // the caption and may pass the turn to the other player.
        const std::string before = f.btStart->Caption();
        const bool playerOne = f.edName1->Color() == clAqua;
        std::string expected, chosen;
        if (before == "Antwort") {
            expected = AnimalName(Probe().LevelAnimals(), Probe().Animal());
            chosen = f.cobAnimals->Text();
        }
        // The books are emptied before the click, since this same click may already show the first
        // question of the new quiz.
        if (before == "Start")
            NewQuiz();
        f.btStart->Click();
        const std::string after = f.btStart->Caption();
        // Still "Start" and still enabled means that the first picture failed and the next press
        // tries again. CheckInvariants() allows greyed settings in this one case.
        retryPending_ = before == "Start" && after == "Start" && f.btStart->Enabled();
        if (before == "Antwort") {
            (playerOne ? right1_ : right2_) += chosen == expected;
            // Scores are compared only after a judgement. Just after asking, the books already
            // count a question that has no verdict yet.
            judged_ = true;
        } else if (after == "Antwort") {
            // Animal() is an index, so the two entries named "Reh" count as two animals.
            Check(asked_.insert(Probe().Animal()).second, "an animal was asked twice in one quiz");
            // With one player every question is player 1's. With two, the coloured name after the
            // click tells who was asked.
            ++(Probe().Players() != 2 || f.edName1->Color() == clAqua ? shown1_ : shown2_);
        }
        return true;
    }

    // Called at every press on "Start", so a new quiz chosen from the menu needs no bookkeeping of
    // its own.
    void NewQuiz()
    {
        asked_.clear();
        shown1_ = shown2_ = right1_ = right2_ = 0;
    }

    // Keeps the first failure, since later ones may just follow from it.
    void Check(bool condition, const std::string& what)
    {
        if (!condition && failure_.empty())
            failure_ = what;
    }

    void CheckInvariants(TfWildrix& f)
    {
        const std::string start = f.btStart->Caption();
        const std::string pause = f.btPause->Caption();
        Check(start == "Start" || start == "Antwort" || start == "Frage" || start == "Stop",
              "btStart reads \"" + start + "\"");
        Check(pause == "Pause" || pause == "Weiter", "btPause reads \"" + pause + "\"");
        // Taking the boxes also empties the list, so each box is checked once, after the step that
        // brought it up.
        for (const test_seam::TShownBox& box : test_seam::TakeBoxes()) {
            // Three kinds of error text are expected; rfind with position 0 tests for the
            // beginning of the text. Boxes of other kinds pass with any text.
            if (box.kind == test_seam::TShownBox::TKind::Error)
                Check(box.text == "File not found" || box.text == "JPEG error" ||
                          box.text.rfind("Unable to open file \"./pics/", 0) == 0,
                      "unexpected error: " + box.text);
        }

        const bool quiz = start == "Antwort" || start == "Frage";
        if (start == "Stop") {
            // The three states exclude each other: running has a live timer and "Pause", paused a
            // stopped timer and "Weiter", ended a greyed main button and no pause button.
            const bool running = f.btStart->Enabled() && pause == "Pause" && f.btPause->Visible() &&
                                 f.tiWildrix->Enabled();
            const bool paused = f.btStart->Enabled() && pause == "Weiter" && f.btPause->Visible() &&
                                !f.tiWildrix->Enabled();
            const bool ended = !f.btStart->Enabled() && !f.btPause->Visible() && !f.tiWildrix->Enabled();
            Check(running || paused || ended, "a slideshow state that is neither running, paused nor ended");
            Check(f.mSettings->Enabled(), "settings greyed during a slideshow");
            // The number of players and the level are locked while slides are running or paused,
            // and free again once the show has ended.
            Check(f.mSettingsPlayers->Enabled() == ended && f.mSettingsLevel->Enabled() == ended,
                  "player and level menus do not follow the slideshow");
            Check(f.stSlide->Visible() == !ended, "slide label does not follow the slideshow");
        } else {
            Check(!f.btPause->Visible(), "pause button outside a slideshow");
            Check(!f.stSlide->Visible() && !f.edSlide->Visible(), "slide shown outside a slideshow");
            Check(f.mSettingsPlayers->Enabled() && f.mSettingsLevel->Enabled(),
                  "player or level menu greyed outside a slideshow");
        }
        // While a quiz is open the main button must work, the settings must be locked and no slide
        // timer may run.
        if (quiz) {
            Check(f.btStart->Enabled(), "a quiz button is greyed");
            Check(!f.mSettings->Enabled(), "settings usable during a quiz");
            Check(!f.tiWildrix->Enabled(), "the timer runs during a quiz");
        } else if (start == "Start" && f.btStart->Enabled()) {
            // Greyed only while a quiz whose first picture failed waits for a retry.
            Check(f.mSettings->Enabled() || retryPending_, "settings greyed before a quiz");
        } else {
            Check(f.mSettings->Enabled(), "settings greyed outside a quiz");
        }

        // Nothing is offered to play on an empty level list.
        const bool animals = !Probe().LevelAnimals().empty();
        // Follows the level list in every state, also in the middle of a quiz.
        Check(f.mFileSlideshow->Enabled() == animals, "the slideshow command does not follow the level list");
        if (!animals && start == "Start")
            Check(!f.btStart->Enabled(), "\"Start\" offered on an empty level list");

        // Slides never reach past the level list.
        if (f.stSlide->Visible() && f.stSlide->Caption().rfind("DIASHOW: Huftier ", 0) == 0) {
            // Both start at 0, so a label whose numbers cannot be read fails the check below.
            int slide = 0, slides = 0;
            std::sscanf(f.stSlide->Caption().c_str(), "DIASHOW: Huftier %d / %d", &slide, &slides);
            Check(slide >= 1 && slide <= slides, "slide " + f.stSlide->Caption());
            Check(slides == static_cast<int>(Probe().LevelAnimals().size()),
                  "slide count differs from the level list");
        }

        // Scores: right answers over questions shown, 0 % to 100 %.
        if (judged_) {
            Check(f.edScore1->Text() == ScoreText(right1_, shown1_),
                  "score 1 \"" + f.edScore1->Text() + "\" for " + std::to_string(right1_) + " of " +
                      std::to_string(shown1_));
            // Player 2's score is empty until that player has been shown a question, so it is
            // compared only from then on.
            if (Probe().Players() == 2 && shown2_ > 0)
                Check(f.edScore2->Text() == ScoreText(right2_, shown2_), "score 2 " + f.edScore2->Text());
            // A question whose picture failed is in neither count, so a difference means that the
            // window counted it.
            Check(Probe().Question1() == shown1_ && Probe().Question2() == shown2_,
                  "questions counted that were never shown");
        }
        // The next comparison waits for another judgement.
        judged_ = false;
    }

    TfWildrixProbe Probe() const { return TfWildrixProbe(*form_); }

    // One sequence; empty when every step left a sound window, else the report.
    std::string Play(std::uint32_t seed, int& stepsTaken)
    {
        // rng_ picks the commands, and Randomize() below seeds the program's own draw. Both come
        // from the one seed, so the same seed plays the same sequence again.
        rng_.seed(seed);
        const std::size_t kind = seed % std::size(kKinds);
        // The catalogue and the pictures are looked up relative to the working folder, so it must
        // be set before the form is created.
        std::filesystem::current_path(folders_[kind]->Path());
        // Drops boxes left over from an earlier sequence, which would otherwise be blamed on this
        // one.
        test_seam::TakeBoxes();
        form_ = std::make_unique<TfWildrix>();
        // The global pointer is set before DoCreate() and cleared after the form is gone.
        fWildrix = form_.get();
        form_->DoCreate();
        Randomize(seed);
        NewQuiz();
        retryPending_ = false;
        failure_.clear();
        // Now and then the slideshow ticks on behind an open box.
        test_seam::WhileBoxOpen([this](const test_seam::TShownBox&) {
            if (rng_() % 3 == 0)
                Tick(*form_);
        });

        std::vector<TCommand> commands = Commands(*form_);
        std::ostringstream steps;
        CheckInvariants(*form_);
        // Ends after 60 steps, at the first failure or when the form is closed.
        for (stepsTaken = 0; stepsTaken < kSteps && failure_.empty() && !form_->Closed();) {
            TCommand& command = commands[rng_() % commands.size()];
            // A command that cannot be given now is neither counted nor listed in the report.
            if (!command.run())
                continue;
            ++stepsTaken;
            steps << (stepsTaken > 1 ? ", " : "") << command.name;
            CheckInvariants(*form_);
        }
        // The hook uses form_, so it must be removed before the form is destroyed.
        test_seam::WhileBoxOpen(nullptr);
        form_.reset();
        fWildrix = nullptr;
        if (failure_.empty())
            return {};
        // The seed and the commands in order, which is what a replay needs.
        return "seed " + std::to_string(seed) + " (" + kKinds[kind].label + "): " + failure_ +
               "\n  after: " + steps.str();
    }

    // Shared by the whole suite and in the order of kKinds.
    static inline std::vector<std::unique_ptr<TTempFolder>> folders_;
    std::mt19937 rng_;
    std::unique_ptr<TfWildrix> form_;
    std::set<int> asked_;
    int shown1_ = 0, shown2_ = 0, right1_ = 0, right2_ = 0;
    bool judged_ = false;
    bool retryPending_ = false;
    std::string failure_;
};

TEST_F(RandomPlay, NoSequenceOfCommandsBringsTheWindowIntoAnUnknownState)
{
    // Play() changes the working folder, so the first one is kept here and restored before the
    // temporary folders are removed.
    const std::filesystem::path home = std::filesystem::current_path();
    // WILDRIX_PLAY_SEED replays one sequence.
    const char* only = std::getenv("WILDRIX_PLAY_SEED");
    const std::uint32_t first = only ? static_cast<std::uint32_t>(std::stoul(only)) : 1;
    // With a seed given, first and last are equal and the loop runs once.
    const std::uint32_t last = only ? first : kSequences;
    long totalSteps = 0;
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        int steps = 0;
        const std::string report = Play(seed, steps);
        totalSteps += steps;
        // Stops at the first bad sequence and prints its report, since a sound one returns an
        // empty text.
        ASSERT_EQ(report, "");
    }
    std::filesystem::current_path(home);
    RecordProperty("steps", std::to_string(totalSteps));
    std::cout << "[ played   ] " << (last - first + 1) << " sequences, " << totalSteps << " steps\n";
}

}  // namespace
