// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/animal_table_model.h"
#include "editor/model/handout_export.h"
#include "editor/model/photo_import.h"
#include "editor/model/quiz_program.h"
#include "editor/model/thumbnail_maker.h"

#include <QMainWindow>
#include <QUndoGroup>

#include <memory>

class QLabel;
class QListWidget;
class QTableView;
class TCreditPanel;
class TPreviewPanel;
class TProblemPanel;
class TQuizFileView;
class TStatusLine;
class TTableAnnouncer;

// The catalogue editor's window: the table of animals, the problems under
// it and the preview beside it. Its handlers pass the user's actions on to
// the model and the document.
class TEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TEditorWindow(QWidget* parent = nullptr);
    ~TEditorWindow() override;

    // Each asks first whether to save unsaved changes; false when the user
    // cancelled or the catalogue could not be read (and the window said why).
    // `path` is the folder or its huftiere.dat.
    bool OpenFolder(const QString& path);
    // A quiz file, for viewing: read where it lies, "Speichern unter" writes its folder.
    bool OpenQuizFile(const QString& path);
    bool NewCatalogue(const QString& folder);
    // Without a folder: asks whether to open a catalogue or make a new one.
    void AskForCatalogue();

    bool Save();
    bool SaveAs();
    void StartQuiz();
    // Saves, then writes the catalogue as a quiz file the user names.
    bool PassOnAsQuizFile();
    // The same as one web page, or as a package for a learning platform.
    bool PassOnHandout(THandoutForm form);
    void AddPhotos(const QStringList& paths, int at);
    void ReplacePicture(int row, const QString& path);
    void FitPicture();
    // Writes the credit into the picture of the animal whose credit the
    // panel shows, one undo step.
    void ChangeCredit(const TPhotoCredit& credit);
    void PastePicture();
    void DeleteAnimal();
    void MoveAnimal(int by);
    void ShowGuide();
    void ShowAbout();

    TAnimalTableModel& Model() { return *model_; }
    bool Writable() const { return writable_; }

    QTableView* table = nullptr;
    TProblemPanel* problems = nullptr;
    TPreviewPanel* preview = nullptr;
    TCreditPanel* credits = nullptr;
    QLabel* readOnlyNotice = nullptr;
    TStatusLine* status = nullptr;
    QAction* saveAction = nullptr;
    QAction* fitAction = nullptr;
    QAction* passOnAction = nullptr;
    QAction* webPageAction = nullptr;
    QAction* scormAction = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    QAction* MakeUndoAction(const QString& verb, bool redo);
    void CreateMenus();
    void CreateCentral();
    void SetDocument(TCatalogueDocument document, std::unique_ptr<TQuizFileView> quizView = nullptr);
    bool MaybeSave();
    bool MakeChosenFolder(const QString& folder, const QString& title);
    void FinishTyping();
    bool SaveInto(const QString& folder);
    void ChooseAndOpen();
    void ChooseAndOpenQuizFile();
    void ChooseAndCreate();
    void OnDropped(const QList<QUrl>& urls, int row, bool ontoRow);
    void AddFromWeb(const QUrl& url, int row, bool ontoRow);
    // A new animal at `row`, or the new picture of `row`.
    void OfferUncutName(const std::string& uncut);
    void TakePicture(const TImportedPhoto& photo, int row, bool ontoRow);
    void Refresh();
    // The credit of `row`'s picture in the panel; -1 for none.
    void ShowCredit(int row);
    void ShowContent();
    void FillRecentMenu();
    void OfferToRemoveTrailingBytes();
    int CurrentRow() const;
    void SelectRow(int row, int column);

    TThumbnailMaker thumbnails_;  // outlives the model, which it feeds
    std::unique_ptr<TAnimalTableModel> model_;
    QUndoGroup undoGroup_;
    bool writable_ = false;
    QString photoFolder_;
    std::unique_ptr<TQuizFileView> quizView_;  // while a quiz file is viewed
    TTableAnnouncer* tableAnnouncer_ = nullptr;
    // The last new problems told, and the words, while they are listed.
    QStringList announcedProblems_;
    QString problemNotice_;
    void WithdrawMendedProblems();
    TQuizProcess quiz_;  // the quiz last started
    int creditRow_ = -1;  // whose credit the panel shows

    QMenu* recentMenu_ = nullptr;
    QAction* newAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* openQuizAction_ = nullptr;
    QAction* addAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* quizAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* replaceAction_ = nullptr;
    QAction* upAction_ = nullptr;
    QAction* downAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* guideAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QDialog* guide_ = nullptr;
};
