// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/catalogue_source.h"
#include "app/command_line.h"
#include "app/screen_zoom.h"
#include "catalogue/io_error.h"
#include "catalogue/picture_path.h"
#include "files/regular_file.h"
#include "pictures/picture_error.h"
#include "pictures/picture_loader.h"
#include "platform/application.h"
#include "platform/test_seam.h"
#include "window/wildrix_form.h"
#include "tests/fixtures/case_name.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/program_run.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/fixtures/zip_maker.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <csignal>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>

namespace fs = std::filesystem;
using TAction = TQuizArguments::TAction;

// One command line and what ParseQuizArguments must make of it. An empty `zoom` means that no
// --zoom was given, which differs from kZoomToFit.
struct TArgumentsCase {
    std::string label;
    std::vector<std::string> arguments;
    TAction action;
    std::string catalogue;
    std::optional<double> zoom;
    std::string error;  // a part of the message
};

class QuizCommandLine : public testing::TestWithParam<TArgumentsCase> {};

TEST_P(QuizCommandLine, IsReadAsMeant)
{
    const TQuizArguments parsed = ParseQuizArguments(GetParam().arguments);
    EXPECT_EQ(parsed.action, GetParam().action);
    EXPECT_EQ(parsed.catalogue, GetParam().catalogue);
    EXPECT_EQ(parsed.zoom, GetParam().zoom);
    // Finding an empty text gives position 0, so rows without an expected message pass here.
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
}

// The rows with --zoom fix how the word after it is read: "2" is its factor, "q.wildrix" is the
// catalogue and leaves the zoom to fit, and "2x" is refused as a bad factor. Refused rows expect
// no catalogue and no zoom, even where an earlier argument was good, as "a" is in TwoCatalogues.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuizCommandLine,
    testing::Values(
        TArgumentsCase{"None", {}, TAction::Play, "", std::nullopt, ""},
        TArgumentsCase{"Folder", {"Tiere"}, TAction::Play, "Tiere", std::nullopt, ""},
        TArgumentsCase{"ZoomBefore", {"--zoom", "2", "q.wildrix"}, TAction::Play, "q.wildrix", 2.0, ""},
        TArgumentsCase{"ZoomAfterWithComma", {"q.wildrix", "--zoom=1,5"}, TAction::Play, "q.wildrix", 1.5, ""},
        TArgumentsCase{"DashNameAfterEnd", {"--", "-x.wildrix"}, TAction::Play, "-x.wildrix", std::nullopt, ""},
        TArgumentsCase{"Help", {"x", "--help"}, TAction::Help, "x", std::nullopt, ""},
        TArgumentsCase{"Version", {"--version"}, TAction::Version, "", std::nullopt, ""},
        TArgumentsCase{"ZoomWithoutFactorLast", {"q.wildrix", "--zoom"}, TAction::Play, "q.wildrix", kZoomToFit, ""},
        TArgumentsCase{"ZoomWithoutFactorBeforeTheFile", {"--zoom", "q.wildrix"}, TAction::Play, "q.wildrix", kZoomToFit, ""},
        TArgumentsCase{"ZoomToFit", {"--zoom", "passend", "q.wildrix"}, TAction::Play, "q.wildrix", kZoomToFit, ""},
        TArgumentsCase{"ZoomToFitJoined", {"--zoom=passend"}, TAction::Play, "", kZoomToFit, ""},
        TArgumentsCase{"ZoomNotANumber", {"--zoom=groß"}, TAction::Refuse, "", std::nullopt, "„groß“ ist kein Faktor"},
        TArgumentsCase{"ZoomBadNumber", {"--zoom", "2x"}, TAction::Refuse, "", std::nullopt, "„2x“ ist kein Faktor"},
        TArgumentsCase{"ZoomTooLarge", {"--zoom", "50"}, TAction::Refuse, "", std::nullopt, "0,5 bis 5"},
        TArgumentsCase{"UnknownOption", {"--farbe"}, TAction::Refuse, "", std::nullopt, "„--farbe“ gibt es nicht"},
        TArgumentsCase{"TwoCatalogues", {"a", "b"}, TAction::Refuse, "", std::nullopt, "„b“ ist einer zu viel"}),
    LabelOfCase<TArgumentsCase>);

// The quiz's window, made as the quiz makes it, drawn twice as large.
TEST(QuizZoom, DrawsTheWholeWindowLargerWithTheSameLayout)
{
    // The platform and the scale are set before the application is made, because Qt reads both
    // from the environment at that moment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ScaleWholeWindow(2);
    int argc = 1;
    char name[] = "wildrix";
    char* argv[] = {name, nullptr};
    {
        TApplication application(argc, argv);
        test_seam::CaptureBoxes();  // no catalogue here: its error is recorded
        application.CreateForm(fWildrix);
        QWidget* window = fWildrix->Window();
        EXPECT_EQ(window->devicePixelRatio(), 2.0);
        EXPECT_EQ(window->size(), QSize(723, 446)) << "the layout in its own pixels stays";
        // grab() gives the picture in device pixels, so 723 × 446 at factor 2 becomes 1446 × 892.
        EXPECT_EQ(window->grab().size(), QSize(1446, 892));
    }
    // The environment belongs to the whole test process; a factor left behind would enlarge the
    // windows of later tests. The application has already ended at the brace above.
    qunsetenv("QT_SCALE_FACTOR");
}

// Common projectors and screens, their free area with and without a panel.
TEST(QuizZoom, TakesTheLargestFactorAtWhichTheFramedWindowFits)
{
    const TBounds bounds = QuizWindowBounds();
    const TScreenArea window{bounds.width, bounds.height};
    // The last two rows are the ends of the range: an area too small even for the smallest factor
    // still gets kMinZoom, and a huge one gets no more than kMaxZoom.
    const struct {
        TScreenArea free;
        double expected;
    } cases[] = {
        {{1280, 800}, 1.65},  {{1280, 768}, 1.6}, {{1024, 768}, 1.35},
        {{1920, 1080}, 2.3},  {{800, 600}, 1.05}, {{640, 480}, 0.85},
        {{300, 200}, kMinZoom}, {{8000, 6000}, kMaxZoom},
    };
    for (const auto& c : cases) {
        const double zoom = LargestFittingZoom(window, c.free);
        EXPECT_DOUBLE_EQ(zoom, c.expected) << c.free.width << " × " << c.free.height;
        // At kMinZoom the window may be larger than the screen, so the fit is checked above it.
        // The frame is added after the multiplication, as it does not grow with the zoom.
        if (zoom > kMinZoom) {
            EXPECT_LE(window.width * zoom + kFrameAllowance.width, c.free.width);
            EXPECT_LE(window.height * zoom + kFrameAllowance.height, c.free.height);
        }
    }
}

TEST(QuizZoom, LowersAGivenFactorThatDoesNotFitAndSaysSo)
{
    const TScreenArea window{723, 446}, projector{1280, 800};
    // At 1.5 the window takes 1084.5 × 669 pixels, which fits, so the factor comes back unchanged
    // and without a note.
    const TZoomChoice fitting = ChooseZoom(1.5, window, projector);
    EXPECT_EQ(fitting.factor, 1.5);
    EXPECT_EQ(fitting.note, "");
    // At 2 the window would take 1446 × 892, too much in both directions. At 1.65 it takes 1192.95
    // × 735.9, which leaves about 64 pixels of height for the frame.
    const TZoomChoice lowered = ChooseZoom(2, window, projector);
    EXPECT_DOUBLE_EQ(lowered.factor, 1.65);
    EXPECT_EQ(lowered.note, "Mit --zoom 2 passt das Fenster nicht auf den Bildschirm (frei: 1280 × 800), es kommt mit 1,65.");
    // Asking for a fit gives the same factor, but no note: no number of the user's was lowered.
    EXPECT_DOUBLE_EQ(ChooseZoom(kZoomToFit, window, projector).factor, 1.65);
    EXPECT_EQ(ChooseZoom(kZoomToFit, window, projector).note, "");
}

namespace {

// An offscreen screen of the given size, as Qt's offscreen platform reads it.
std::string OffscreenScreen(const TTempFolder& folder, int width, int height)
{
    // The file lies in the caller's folder, so that folder must live until Qt has read it.
    const std::string config = (folder / "screen.json").string();
    std::FILE* file = std::fopen(config.c_str(), "w");
    // Equal logical and base DPI and a ratio of 1 keep the screen itself from scaling, so the zoom
    // under test is the whole scale.
    std::fprintf(file,
                 "{\"screens\": [{\"name\": \"Beamer\", \"x\": 0, \"y\": 0, \"width\": %d, \"height\": %d, "
                 "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}",
                 width, height);
    // Closing writes out the buffer, so the text is complete when Qt opens the file.
    std::fclose(file);
    return "offscreen:configfile=" + config;
}

}  // namespace

// On a 1280 × 800 projector the whole window, drawn as large as fits,
// stays on the screen with its layout.
TEST(QuizZoom, MeasuresTheScreenBeforeTheQuizStartsOnIt)
{
    TTempFolder folder;
    qputenv("QT_QPA_PLATFORM", OffscreenScreen(folder, 1280, 800).c_str());
    // The order matters: the area is measured first, the factor is chosen from it and set, and
    // then the quiz's application is made, which takes the factor over at its start.
    const std::optional<TScreenArea> free = FreeScreenArea();
    // Ends the test here when nothing was measured, because `free` is dereferenced below.
    ASSERT_TRUE(free);
    EXPECT_EQ(free->width, 1280);
    EXPECT_EQ(free->height, 800);
    const TBounds bounds = QuizWindowBounds();
    const double zoom = ChooseZoom(kZoomToFit, {bounds.width, bounds.height}, *free).factor;
    ScaleWholeWindow(zoom);
    int argc = 1;
    char name[] = "wildrix";
    char* argv[] = {name, nullptr};
    {
        TApplication application(argc, argv);
        test_seam::CaptureBoxes();
        application.CreateForm(fWildrix);
        QWidget* window = fWildrix->Window();
        EXPECT_EQ(window->size(), QSize(723, 446)) << "the layout in its own pixels stays";
        const QSize drawn = window->grab().size();
        EXPECT_LE(drawn.width(), 1280);
        // grab() leaves out the window's frame, so its allowance is added by hand.
        EXPECT_LE(drawn.height() + kFrameAllowance.height, 800);
        // At 1.65 the width is about 1193 pixels; at 1.5 it would be 1084.5 and fail.
        EXPECT_GT(drawn.width(), 1100) << "as large as fits";
        // geometry() counts in the window's own pixels, so the bottom edge is multiplied by the
        // zoom before it is compared with the screen's 800. QRect's bottom() is the last row
        // inside, hence the 1 added to it. The tolerance of two window pixels is 3.3 screen pixels
        // at 1.65.
        const QRect onScreen = window->geometry();
        EXPECT_GE(onScreen.top(), 0);
        // Qt rounds the free area to whole pixels of the zoomed window.
        EXPECT_LE((onScreen.bottom() + 1) * zoom, 800 + 2 * zoom) << "the score and the main button on the screen";
    }
    qunsetenv("QT_SCALE_FACTOR");
    // Back to the plain offscreen screen, since the configuration file goes with the folder.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

namespace {

const std::string kCatalogue = CatalogueBytes({{"Elch", "-", "12"}});

// Runs `EnterCatalogue` and gives the folder it made current, or the error.
std::string Entered(const std::string& argument, std::unique_ptr<TQuizFile>& quizFile)
{
    // The current folder belongs to the whole process, so it is put back after success and after
    // an EInOutError alike; otherwise the next relative path would start from the wrong place.
    const fs::path before = fs::current_path();
    std::string result;
    try {
        EnterCatalogue(argument, quizFile);
        result = fs::current_path().string();
    } catch (const EInOutError& error) {
        result = error.what();
    }
    fs::current_path(before);
    return result;
}

// The quiz's relative paths lead into the quiz file while it lives.
struct TQuizFileEntered {
    std::unique_ptr<TQuizFile> quizFile;
    // The destructor's body runs before the members are destroyed, so the relative paths are
    // detached while the quiz file still exists. This also holds when an ASSERT leaves the test
    // early.
    ~TQuizFileEntered() { SetRelativeFiles(nullptr); }
};

// Gives the file's bytes, or the system's error text in brackets, so that one comparison covers
// both outcomes. Files are read up to 1 << 20 bytes, which is 1 MiB.
std::string ReadThrough(const char* path)
{
    const TFileHandle file = OpenRegularFile(path);
    std::string bytes;
    if (!file || ReadWholeFile(file.get(), 1 << 20, bytes) != 0)
        return "(" + std::string(std::strerror(errno)) + ")";
    return bytes;
}

}  // namespace

TEST(CatalogueSource, EntersAFolderAHuftiereDatOrOpensAQuizFile)
{
    TTempFolder folder;
    folder.Write("Tiere/huftiere.dat", kCatalogue);
    folder.Write("q.wildrix", MakeZip({{"huftiere.dat", kCatalogue, true}}));
    // current_path() gives a path with links resolved, so the expected one is resolved too, in
    // case the temporary folder lies behind a link.
    const std::string tiere = fs::canonical(folder / "Tiere").string();
    TQuizFileEntered entered;
    EXPECT_EQ(Entered((folder / "Tiere").string(), entered.quizFile), tiere);
    EXPECT_EQ(Entered((folder / "Tiere/huftiere.dat").string(), entered.quizFile), tiere);
    // Neither a folder nor its catalogue file opens a quiz file; both are entered as the current
    // folder.
    EXPECT_FALSE(entered.quizFile);
    const fs::path here = fs::current_path();
    EXPECT_EQ(Entered((folder / "q.wildrix").string(), entered.quizFile), here.string()) << "no folder entered";
    ASSERT_TRUE(entered.quizFile);
    // The relative name is now answered from the quiz file, though the current folder has not
    // changed.
    EXPECT_EQ(ReadThrough("huftiere.dat"), kCatalogue);
    EXPECT_EQ(ReadThrough((folder / "Tiere/huftiere.dat").c_str()), kCatalogue) << "other paths stay the system's";
    // A name that the quiz file lacks fails with the same error as a missing file on disk.
    EXPECT_EQ(ReadThrough("./pics/Elch.jpg"), "(" + std::string(std::strerror(ENOENT)) + ")");
}

TEST(CatalogueSource, OpensAQuizFileNamedFromTheCurrentFolder)
{
    TTempFolder folder;
    folder.Write("q.wildrix", MakeZip({{"huftiere.dat", kCatalogue, true}, {"pics/Elch.jpg", "JPEG"}}));
    const fs::path before = fs::current_path();
    // Makes the bare name "q.wildrix" findable. Entered() returns to this folder afterwards, not
    // to the one before it.
    fs::current_path(folder.Path());
    TQuizFileEntered entered;
    Entered("q.wildrix", entered.quizFile);
    // Left before anything is read, so the check below shows that the opened quiz file no longer
    // depends on the current folder. The leading "./" is accepted for the entry "pics/Elch.jpg".
    fs::current_path(before);
    ASSERT_TRUE(entered.quizFile);
    EXPECT_EQ(ReadThrough("./pics/Elch.jpg"), "JPEG");
}

// A picture damaged inside a good quiz file fails where it is shown, as a
// damaged picture file in a folder does; the others play.
TEST(CatalogueSource, ADamagedPictureFailsAsADamagedPictureFileDoes)
{
    const std::string jpeg = EncodeTestJpeg({});
    // Three kinds of damage beside the good Elch: Gämse keeps its first 200 bytes and its length
    // but is packed correctly, Reh is spoiled after packing, and Wisent is in the catalogue
    // without a picture.
    std::string zip = MakeZip({{"huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}, {"Gämse", "-", "1"}, {"Reh", "-", "1"}, {"Wisent", "-", "1"}})},
                               {"pics/Elch.jpg", jpeg},
                               {"pics/Gämse.jpg", jpeg.substr(0, 200) + std::string(jpeg.size() - 200, '\xFF')},
                               {"pics/Reh.jpg", jpeg, true}});
    // find() stops at the first occurrence of the name, which stands directly before the entry's
    // data. 12 steps over the name and 40 goes on into the data; the XOR is sure to change that
    // byte.
    zip[zip.find("pics/Reh.jpg") + 12 + 40] ^= 0x55;  // inside the deflated data
    TTempFolder folder;
    folder.Write("q.wildrix", zip);
    TQuizFileEntered entered;
    // The quiz file must open in spite of the damage, or the pictures below could not be tried.
    ASSERT_EQ(Entered((folder / "q.wildrix").string(), entered.quizFile), fs::current_path().string());
    // Turns either outcome into one text: the picture's size, or the message of the error.
    const auto shown = [](const std::string& path) -> std::string {
        try {
            const TVisiblePicture picture = LoadVisiblePicture(path, 400, 400);
            return std::to_string(picture.placement.pictureWidth) + "x" + std::to_string(picture.placement.pictureHeight);
        } catch (const TPictureError& error) {
            return error.what();
        }
    };
    EXPECT_EQ(shown(PicturePath("Elch")), "16x16");
    // Gämse unpacks without complaint and fails in the decoder. Reh already fails in unpacking, so
    // it is reported like Wisent, which is not there at all.
    EXPECT_EQ(shown(PicturePath("Gämse")), "JPEG error");
    EXPECT_EQ(shown(PicturePath("Reh")), "Unable to open file \"./pics/Reh.jpg\"");
    EXPECT_EQ(shown(PicturePath("Wisent")), "Unable to open file \"./pics/Wisent.jpg\"");
}

TEST(CatalogueSource, NamesTheArgumentAndTheReason)
{
    TTempFolder folder;
    // A folder that exists and is not empty, but has no catalogue.
    folder.Write("Leer/liesmich.txt", "");
    folder.Write("kaputt.wildrix", "kein ZIP");
    const struct {
        std::string argument;
        std::string reason;
    } cases[] = {
        {(folder / "fehlt.wildrix").string(), "es gibt sie nicht"},
        {(folder / "Leer").string(), "keinen Katalog „huftiere.dat“"},
        {(folder / "kaputt.wildrix").string(), "keine ZIP-Datei"},
        {"/dev/null", "weder ein Ordner noch eine gewöhnliche Datei"},
    };
    for (const auto& c : cases) {
        TQuizFileEntered entered;
        const std::string error = Entered(c.argument, entered.quizFile);
        // rfind with position 0 asks whether the text starts with this. Entered() gives a folder's
        // path on success, so an argument opened by mistake fails here as well.
        EXPECT_EQ(error.rfind("„" + c.argument + "“ lässt sich nicht öffnen: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

namespace {

// Runs the built quiz as a process of its own. A run that takes too long is reported here, and the
// caller still gets what there is of it. Paths in `arguments` need the quotes that the callers put
// round them.
TProgramRun RunQuiz(const std::string& arguments, const std::string& environment = "QT_QPA_PLATFORM=offscreen")
{
    TProgramRun run = RunProgram(WILDRIX_QUIZ, arguments, environment);
    EXPECT_FALSE(run.timedOut) << "the quiz did not end within " << kProgramSeconds << " s: " << arguments;
    return run;
}

}  // namespace

TEST(QuizProgram, AnswersHelpAndEndsOnABadArgument)
{
    const TProgramRun help = RunQuiz("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Aufruf: wildrix", 0), 0u) << help.output;

    TTempFolder folder;
    folder.Write("böse.wildrix", MakeZip({{"huftiere.dat", kCatalogue}, {"../evil", "x"}}));
    // The catalogue in this file is good; the entry "../evil" alone makes the quiz refuse it.
    const TProgramRun hostile = RunQuiz("'" + (folder / "böse.wildrix").string() + "'");
    EXPECT_EQ(hostile.status, 1);
    EXPECT_NE(hostile.output.find("„../evil“ führt aus dem Ordner hinaus"), std::string::npos) << hostile.output;
    // Where "../evil" would land if it were unpacked into the temporary folder.
    EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "evil"));
    // 9 lies above the largest factor, 5.
    EXPECT_NE(RunQuiz("--zoom 9").status, 0);
    // The refused file makes the quiz end by itself, so the note about the zoom can be read
    // without a window to close. At 1.35 the window takes about 976 × 602 of the 1024 × 768
    // pixels.
    const TProgramRun lowered = RunQuiz("--zoom 2 '" + (folder / "böse.wildrix").string() + "'",
                                 "QT_QPA_PLATFORM=" + OffscreenScreen(folder, 1024, 768));
    EXPECT_NE(lowered.output.find("wildrix: Mit --zoom 2 passt das Fenster nicht auf den Bildschirm (frei: 1024 × 768), es kommt mit 1,35.\n"),
              std::string::npos) << lowered.output;

    // Over a terminal without a screen, the message alone, and no Qt abort.
    const TProgramRun noScreen = RunQuiz("'" + (folder / "böse.wildrix").string() + "'", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    // Status 1 is an ordinary end; an abort would end the process by a signal.
    EXPECT_EQ(noScreen.status, 1) << noScreen.output;
    EXPECT_NE(noScreen.output.find("„../evil“ führt aus dem Ordner hinaus"), std::string::npos) << noScreen.output;
}

// A quiz file played or refused: nothing is written anywhere, neither
// beside it nor in the folders a copy could go to.
TEST(QuizProgram, WritesNothingWhenItPlaysOrRefusesAQuizFile)
{
    TTempFolder folder;
    for (const char* place : {"home", "tmp", "runtime", "quiz"})
        fs::create_directory(folder / place);
    // A runtime folder is meant to be open to its owner alone, and Qt checks this.
    fs::permissions(folder / "runtime", fs::perms::owner_all);
    folder.Write("quiz/zoo.wildrix", MakeZip({{"huftiere.dat", kCatalogue}, {"pics/Elch.jpg", EncodeTestJpeg({})}}));
    // A corrupt picture before the catalogue once left its unpacked copy.
    std::string late = MakeZip({{"pics/Elch.jpg", std::string(1000, 'x')}, {"huftiere.dat", kCatalogue}});
    // The name has 13 bytes, so 20 lands seven bytes into the picture's data. One flipped bit
    // keeps the length but no longer matches the stored checksum.
    late[late.find("pics/Elch.jpg") + 20] ^= 1;
    folder.Write("quiz/late.wildrix", late);
    folder.Write("quiz/böse.wildrix", MakeZip({{"huftiere.dat", kCatalogue}, {"../evil", "x"}}));
    const std::string quiz = WILDRIX_QUIZ;
    const std::string home = "HOME=" + (folder / "home").string(), tmp = "TMPDIR=" + (folder / "tmp").string(),
                      runtime = "XDG_RUNTIME_DIR=" + (folder / "runtime").string();
    // execle gives the quiz this list as its whole environment, so its home, temporary and runtime
    // folders all lie inside the watched folder. The list must end with null.
    const char* environment[] = {"QT_QPA_PLATFORM=offscreen", home.c_str(), tmp.c_str(), runtime.c_str(), nullptr};
    // Lists names, not contents. They are sorted because a directory is read in no fixed order,
    // and two lists are compared.
    const auto everything = [&] {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
            files.push_back(fs::relative(entry.path(), folder.Path()).string());
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::vector<std::string> before = everything();
    for (const std::string file : {"zoo.wildrix", "late.wildrix", "böse.wildrix"}) {
        const std::string path = (folder / "quiz" / file).string();
        // Started by hand because zoo.wildrix opens a window and goes on running until the test
        // ends it.
        const pid_t child = fork();
        if (child == 0) {
            alarm(kProgramSeconds);  // kept across exec: ends a quiz that ignores SIGTERM
            execle(quiz.c_str(), quiz.c_str(), path.c_str(), nullptr, environment);
            // Reached when the quiz could not be started. _exit leaves out the clean-up that the
            // child inherited from the test process, such as flushing its buffers a second time.
            _exit(127);
        }
        // Long enough to read the catalogue and draw the window.
        int status = 0;
        // Waits at most 150 × 10 ms, 1.5 seconds, and less when the quiz ends sooner, as after a
        // refusal; waitpid gives 0 while it is still running.
        for (int wait = 0; wait < 150 && waitpid(child, &status, WNOHANG) == 0; ++wait)
            usleep(10'000);
        // If the loop has already collected the child, kill fails and there is nothing left to
        // wait for. Otherwise the second wait makes sure that the quiz has ended before the files
        // are listed.
        if (kill(child, SIGTERM) == 0)
            waitpid(child, &status, 0);
        EXPECT_EQ(everything(), before) << file;
    }
}
