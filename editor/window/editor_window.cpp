// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/editor_window.h"

#include "editor/model/quiz_file_view.h"
#include "editor/window/accessible_table.h"
#include "editor/window/credit_panel.h"
#include "editor/window/current_cell_delegate.h"
#include "editor/window/dialog_seam.h"
#include "editor/window/editor_texts.h"
#include "editor/window/flow_layout.h"
#include "editor/window/keyboard_splitter.h"
#include "editor/window/level_delegate.h"
#include "editor/window/name_delegate.h"
#include "editor/window/preview_panel.h"
#include "editor/window/problem_panel.h"
#include "editor/window/recent_folders.h"
#include "editor/window/status_line.h"
#include "editor/window/table_announcer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

namespace {

// Builds the editor's main window and keeps what it shows in step with the catalogue. One set of
// actions is made first and then shared by the menus, the buttons and the table, so enabling or
// disabling an action reaches each place that offers it. SetDocument puts a new model behind the
// table and connects its signals. From then on a change to the catalogue leads to ShowContent,
// while a change of row or of the saved state leads to Refresh, which works out the title, the
// notice and the enabled actions afresh. The undo group outlives the single models and follows the
// stack of the current one.
QAction* MakeAction(QWidget* owner, const QString& text, const QKeySequence& keys = {})
{
    auto* action = new QAction(text, owner);
    action->setShortcut(keys);
    owner->addAction(action);
    return action;
}

// A button that does what its action does, and is enabled when it is.
QPushButton* ButtonFor(QAction* action, QWidget* parent)
{
    auto* button = new QPushButton(action->text(), parent);
    // The ampersand marks the access key and is no part of the name: "&Löschen" is read out as
    // "Löschen".
    button->setAccessibleName(QString(action->text()).remove(QLatin1Char('&')));
    // Text and tool tip are copied once, here, so an action needs its final wording before its
    // button is made. CreateActions sets the tool tips before CreateCentral calls this.
    button->setToolTip(action->toolTip());
    button->setAccessibleDescription(action->toolTip());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The button starts enabled whatever the action's state, and follows from the action's next
    // change on. The first Refresh, run by SetDocument after the buttons exist, brings them into
    // line. With the button as context, the connection ends when the button does.
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

}  // namespace

// The order of the calls matters: the menus and buttons take the actions' pointers, and
// SetDocument writes to the table, the panels and the status line that CreateCentral makes.
// Setting an empty document here means that model_ is not null once the window is built, which
// Model() and the handlers rely on. The size at the end is cut down per side: on a free screen
// area of 1280 by 720 the limit is 1152 by 648, so the window opens at 1060 by 648.
TEditorWindow::TEditorWindow(QWidget* parent) : QMainWindow(parent)
{
    setAcceptDrops(true);
    photoFolder_ = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    CreateActions();
    CreateMenus();
    CreateCentral();
    statusBar();
    SetDocument(TCatalogueDocument());
    // A large scale factor leaves a screen little room: opened wider than it,
    // the buttons on the right would sit off the screen.
    resize(QSize(1060, 700).boundedTo(screen()->availableGeometry().size() * 0.9));
}

TEditorWindow::~TEditorWindow()
{
    // Members are destroyed before the child widgets, so model_ would be gone while the table
    // still stood. The table lets go of it first.
    table->setModel(nullptr);
}

// The keys are given rather than taken from the platform's standard keys,
// which a desktop without a theme leaves partly empty.
void TEditorWindow::CreateActions()
{
    newAction_ = MakeAction(this, QStringLiteral("&Neuer Katalog …"), QKeySequence(Qt::CTRL | Qt::Key_N));
    openAction_ = MakeAction(this, QStringLiteral("Katalog ö&ffnen …"), QKeySequence(Qt::CTRL | Qt::Key_O));
    openQuizAction_ = MakeAction(this, QStringLiteral("Quiz-&Datei öffnen …"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    passOnAction = MakeAction(this, QStringLiteral("Als Quiz-Datei &weitergeben …"));
    webPageAction = MakeAction(this, QStringLiteral("Als We&bseite weitergeben …"));
    scormAction = MakeAction(this, QStringLiteral("Für die &Lernplattform (SCORM) …"));
    addAction_ = MakeAction(this, QStringLiteral("Bilder &hinzufügen …"), QKeySequence(Qt::CTRL | Qt::Key_I));
    saveAction = MakeAction(this, QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction_ = MakeAction(this, QStringLiteral("Speichern &unter …"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    quizAction_ = MakeAction(this, QStringLiteral("&Quiz starten"), QKeySequence(Qt::Key_F5));
    quitAction_ = MakeAction(this, QStringLiteral("B&eenden"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Undo and redo come from MakeUndoAction, since their texts and enabled states follow the undo
    // group instead of Refresh.
    undoAction_ = MakeUndoAction(QStringLiteral("&Rückgängig"), false);
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = MakeUndoAction(QStringLiteral("&Wiederholen"), true);
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    pasteAction_ = MakeAction(this, QStringLiteral("Bild ein&fügen"), QKeySequence(Qt::CTRL | Qt::Key_V));
    replaceAction_ = MakeAction(this, QStringLiteral("Bild &ersetzen …"));
    fitAction = MakeAction(this, QStringLiteral("Bild ein&passen"));
    upAction_ = MakeAction(this, QStringLiteral("Nach &oben"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    downAction_ = MakeAction(this, QStringLiteral("Nach &unten"), QKeySequence(Qt::CTRL | Qt::Key_Down));
    deleteAction_ = MakeAction(this, QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete));
    addAction_->setToolTip(QStringLiteral("Neue Huftiere aus Fotos anlegen, ein Tier je Foto"));
    replaceAction_->setToolTip(QStringLiteral("Das Bild des gewählten Tiers durch ein anderes Foto ersetzen"));
    fitAction->setToolTip(
        QStringLiteral("Das Bild des gewählten Tiers auf die Größe bringen, die das Quiz zeigt, und als JPEG speichern"));
    pasteAction_->setToolTip(QStringLiteral("Ein neues Huftier aus dem Bild in der Zwischenablage anlegen"));
    upAction_->setToolTip(QStringLiteral("Das gewählte Tier eine Zeile nach oben schieben"));
    downAction_->setToolTip(QStringLiteral("Das gewählte Tier eine Zeile nach unten schieben"));
    deleteAction_->setToolTip(QStringLiteral("Das gewählte Tier aus dem Katalog löschen; fragt vorher"));
    saveAction->setToolTip(QStringLiteral("Den Katalog und seine Bilder in seinen Ordner speichern"));
    quizAction_->setToolTip(QStringLiteral("Speichern und das Quiz mit diesem Katalog starten"));
    // These act on the table's current animal: only where that is plain,
    // with the focus in the table (and from the menu, which names them).
    for (QAction* action : {upAction_, downAction_, deleteAction_})
        action->setShortcutContext(Qt::WidgetShortcut);
    guideAction_ = MakeAction(this, QStringLiteral("&Anleitung"), QKeySequence(Qt::Key_F1));
    aboutAction_ = MakeAction(this, QStringLiteral("Ü&ber Wildrix-Katalog"));

    connect(newAction_, &QAction::triggered, this, &TEditorWindow::ChooseAndCreate);
    connect(openAction_, &QAction::triggered, this, &TEditorWindow::ChooseAndOpen);
    connect(openQuizAction_, &QAction::triggered, this, &TEditorWindow::ChooseAndOpenQuizFile);
    connect(passOnAction, &QAction::triggered, this, &TEditorWindow::PassOnAsQuizFile);
    connect(webPageAction, &QAction::triggered, this, [this] { PassOnHandout(THandoutForm::WebPage); });
    connect(scormAction, &QAction::triggered, this, [this] { PassOnHandout(THandoutForm::ScormPackage); });
    // The handlers reach the model through model_ when they run. Capturing the model itself would
    // leave them with a dead pointer after the next SetDocument. The folder of the first chosen
    // photo is kept as the starting point for the next choice, and the row count as position puts
    // the new animals at the end.
    connect(addAction_, &QAction::triggered, this, [this] {
        const QStringList files = ChoosePhotos(this, photoFolder_);
        if (!files.isEmpty()) {
            photoFolder_ = QFileInfo(files.front()).absolutePath();
            AddPhotos(files, model_->rowCount());
        }
    });
    connect(saveAction, &QAction::triggered, this, &TEditorWindow::Save);
    connect(saveAsAction_, &QAction::triggered, this, &TEditorWindow::SaveAs);
    connect(quizAction_, &QAction::triggered, this, &TEditorWindow::StartQuiz);
    connect(quitAction_, &QAction::triggered, this, &TEditorWindow::close);
    connect(pasteAction_, &QAction::triggered, this, &TEditorWindow::PastePicture);
    // The row is read after the dialog has closed. That there is one is seen to by Refresh, which
    // disables the action while the table has no current row.
    connect(replaceAction_, &QAction::triggered, this, [this] {
        const QString file = ChoosePhoto(this, QStringLiteral("Bild ersetzen – Foto wählen"), photoFolder_);
        if (!file.isEmpty())
            ReplacePicture(CurrentRow(), file);
    });
    connect(fitAction, &QAction::triggered, this, &TEditorWindow::FitPicture);
    connect(upAction_, &QAction::triggered, this, [this] { MoveAnimal(-1); });
    connect(downAction_, &QAction::triggered, this, [this] { MoveAnimal(1); });
    connect(deleteAction_, &QAction::triggered, this, &TEditorWindow::DeleteAnimal);
    connect(guideAction_, &QAction::triggered, this, &TEditorWindow::ShowGuide);
    connect(aboutAction_, &QAction::triggered, this, &TEditorWindow::ShowAbout);
    // Connected to the group and not to a stack, so it holds for later documents too. It updates
    // the title's mark for unsaved changes, also when undo steps lead back to the saved state.
    connect(&undoGroup_, &QUndoGroup::cleanChanged, this, [this] { Refresh(); });
}

// The step is named when there is one: "Rückgängig: „Elch“ löschen", else
// just "Rückgängig".
QAction* TEditorWindow::MakeUndoAction(const QString& verb, bool redo)
{
    auto* action = MakeAction(this, verb);
    // No stack is in the group yet, so there is nothing to undo. The canUndoChanged or
    // canRedoChanged connection below enables the action later.
    action->setEnabled(false);
    // The verb is captured by value, because the lambda lives on after this function returns.
    // Filling both places in one call to arg keeps a "%1" inside an animal's name as it is, where
    // chained calls would replace it.
    auto name = [action, verb](const QString& step) {
        action->setText(step.isEmpty() ? verb : QStringLiteral("%1: %2").arg(verb, step));
    };
    // What an undo or a redo did is said, as the menu named it before.
    connect(action, &QAction::triggered, this, [this, redo] {
        // Read before the step runs: afterwards the group already names the next step, or none.
        const QString step = redo ? undoGroup_.redoText() : undoGroup_.undoText();
        // The undo or redo below can change the list of problems, and the NewProblems handler then
        // overwrites problemNotice_. Comparing with the text from before shows whether that
        // happened.
        const QString problemsBefore = problemNotice_;
        redo ? undoGroup_.redo() : undoGroup_.undo();
        if (step.isEmpty())
            return;
        QString words = (redo ? QStringLiteral("Wiederholt: %1") : QStringLiteral("Rückgängig gemacht: %1")).arg(step);
        // A problem that the step brought is said with it, not cut short by it.
        const bool newProblem = !problemNotice_.isEmpty() && problemNotice_ != problemsBefore;
        if (newProblem)
            words += QStringLiteral(". ") + problemNotice_;
        // With a new problem the words become, for example, "Rückgängig gemacht: … . Neues
        // Problem: …", one message in place of two that follow each other closely.
        status->Announce(words);
        // WithdrawMendedProblems hands problemNotice_ to the status line to take back, so it has
        // to hold the whole sentence just announced and not merely its second half.
        if (newProblem)
            problemNotice_ = words;
    });
    if (redo) {
        connect(&undoGroup_, &QUndoGroup::canRedoChanged, action, &QAction::setEnabled);
        connect(&undoGroup_, &QUndoGroup::redoTextChanged, action, name);
    } else {
        connect(&undoGroup_, &QUndoGroup::canUndoChanged, action, &QAction::setEnabled);
        connect(&undoGroup_, &QUndoGroup::undoTextChanged, action, name);
    }
    return action;
}

void TEditorWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(newAction_);
    file->addAction(openAction_);
    file->addAction(openQuizAction_);
    recentMenu_ = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    // Filled each time it opens, so folders remembered since the last time are listed.
    connect(recentMenu_, &QMenu::aboutToShow, this, &TEditorWindow::FillRecentMenu);
    file->addSeparator();
    file->addAction(addAction_);
    file->addSeparator();
    file->addAction(saveAction);
    file->addAction(saveAsAction_);
    file->addSeparator();
    file->addAction(quizAction_);
    file->addAction(passOnAction);
    file->addAction(webPageAction);
    file->addAction(scormAction);
    file->addSeparator();
    file->addAction(quitAction_);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    edit->addAction(undoAction_);
    edit->addAction(redoAction_);
    edit->addSeparator();
    edit->addAction(pasteAction_);
    edit->addAction(replaceAction_);
    edit->addAction(fitAction);
    edit->addSeparator();
    edit->addAction(upAction_);
    edit->addAction(downAction_);
    edit->addAction(deleteAction_);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Hil&fe"));
    help->addAction(guideAction_);
    help->addAction(aboutAction_);
}

void TEditorWindow::CreateCentral()
{
    // Made first, as connections further down use it as their target and context.
    status = new TStatusLine(this);
    statusBar()->addWidget(status, 1);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    // The theme's colours for a note, readable in every palette.
    readOnlyNotice = new QLabel(central);
    readOnlyNotice->setWordWrap(true);
    readOnlyNotice->setMargin(6);
    readOnlyNotice->setFrameShape(QFrame::StyledPanel);
    // A label leaves its background unpainted by default; without this the background role below
    // would have no effect.
    readOnlyNotice->setAutoFillBackground(true);
    readOnlyNotice->setBackgroundRole(QPalette::ToolTipBase);
    readOnlyNotice->setForegroundRole(QPalette::ToolTipText);
    readOnlyNotice->setAccessibleDescription(QStringLiteral("Hinweis"));
    layout->addWidget(readOnlyNotice);

    // The buttons wrap into further lines in a narrow window.
    auto* buttons = new TFlowLayout;
    // Collects the widgets in the order in which Tab is to visit them; the pairs are linked at the
    // end, when all of them exist.
    QList<QWidget*> tabOrder;
    for (QAction* action : {addAction_, replaceAction_, fitAction, upAction_, downAction_, deleteAction_}) {
        tabOrder << ButtonFor(action, central);
        buttons->addWidget(tabOrder.back());
    }
    buttons->AddStretch();
    for (QAction* action : {saveAction, quizAction_}) {
        tabOrder << ButtonFor(action, central);
        buttons->addWidget(tabOrder.back());
    }
    layout->addLayout(buttons);

    table = new TAccessibleTableView(central);
    table->setAccessibleName(QStringLiteral("Huftiere des Katalogs"));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrow keys move between cells; Tab leaves the table for the
    // problems and the preview.
    table->setTabKeyNavigation(false);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Rows are dragged within the table to reorder them, and pictures are dropped from outside.
    // The latter come back as the model's PhotosDropped and ImageDropped signals, connected in
    // SetDocument.
    table->setDragDropMode(QAbstractItemView::DragDrop);
    table->setDefaultDropAction(Qt::MoveAction);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDropIndicatorShown(true);
    table->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    table->verticalHeader()->setDefaultSectionSize(kThumbnailSide + 6);
    table->setMinimumSize(120, 80);
    // A shortcut with widget context works only while a widget that holds the action has the
    // focus. MakeAction gave these three to the window, so the table needs them as well for its
    // keys to work.
    for (QAction* action : {upAction_, downAction_, deleteAction_})
        table->addAction(action);
    tableAnnouncer_ = new TTableAnnouncer(table);
    // Serves the columns that get no delegate of their own below; a column's delegate takes
    // precedence over the table's. The view does not own its delegates, hence the table as their
    // parent.
    table->setItemDelegate(new TCurrentCellDelegate(table));
    auto* delegate = new TNameDelegate(table);
    auto* levels = new TLevelDelegate(table);
    // Reads kColumns by column number, so its entries must stand in the order of the model's
    // columns. Columns with the same kind of editor share one delegate.
    for (int column = 0; column < TAnimalTableModel::ColumnCount; ++column) {
        switch (kColumns[static_cast<std::size_t>(column)].editor) {
        case TCellEditor::Text: table->setItemDelegateForColumn(column, delegate); break;
        case TCellEditor::CheckBox: table->setItemDelegateForColumn(column, levels); break;
        case TCellEditor::None: break;
        }
    }
    connect(delegate, &TNameDelegate::Typing, this, [this](const QString& state) { status->Show(state); });
    // Clears the typing hint when the editor closes, whether the name was taken or dropped.
    // FinishTyping emits this signal too, so the hint also goes when a save ends the typing.
    connect(delegate, &QAbstractItemDelegate::closeEditor, status, [this] { status->Show({}); });

    auto* problemsLabel = new QLabel(QStringLiteral("P&robleme:"), central);
    problems = new TProblemPanel(central);
    problems->setMinimumHeight(40);
    // Makes the label's access key, Alt+R, move the focus to the list.
    problemsLabel->setBuddy(problems);
    new TTableAnnouncer(problems);
    // The focus follows the selection into the table, so that the arrow keys and the table's own
    // shortcuts act on the animal at once.
    connect(problems, &TProblemPanel::RowChosen, this, [this](int row) {
        SelectRow(row, TAnimalTableModel::NameColumn);
        table->setFocus(Qt::OtherFocusReason);
    });
    // Needs at least one problem in the list, since both wordings quote the first. One gives
    // "Neues Problem: …", three give "3 neue Probleme, als erstes: …".
    connect(problems, &TProblemPanel::NewProblems, this, [this](const QStringList& found) {
        announcedProblems_ = found;
        problemNotice_ = found.size() == 1 ? QStringLiteral("Neues Problem: %1").arg(found.front())
                                           : QStringLiteral("%1 neue Probleme, als erstes: %2")
                                                 .arg(found.size())
                                                 .arg(found.front());
        status->Announce(problemNotice_);
    });
    // Once the list has its new lines.
    const auto withdrawLater = [this] { QTimer::singleShot(0, this, &TEditorWindow::WithdrawMendedProblems); };
    // A listed problem can vanish through a reset, a removal or a changed text, so these three
    // signals are watched; inserted rows take none away. Several signals in a row queue several
    // checks, which does no harm: once the notice is withdrawn, the later ones return at once.
    connect(problems->model(), &QAbstractItemModel::modelReset, this, withdrawLater);
    connect(problems->model(), &QAbstractItemModel::rowsRemoved, this, withdrawLater);
    connect(problems->model(), &QAbstractItemModel::dataChanged, this, withdrawLater);
    connect(problems, &TProblemPanel::TrailingBytesChosen, this, &TEditorWindow::OfferToRemoveTrailingBytes);
    auto* lower = new QWidget(central);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(problemsLabel);
    lowerLayout->addWidget(problems);

    auto* vertical = new TKeyboardSplitter(Qt::Vertical, QStringLiteral("Trenner zwischen Tabelle und Problemen"), central);
    vertical->addWidget(table);
    // With its second widget the splitter gets handle(1), the one between the two, which the tab
    // order below includes.
    vertical->addWidget(lower);
    // The factors share out the change in height when the window is resized: of 100 more pixels,
    // about 80 go to the table and 20 to the problems.
    vertical->setStretchFactor(0, 4);
    vertical->setStretchFactor(1, 1);
    // The preview and the credit of the chosen picture; on a small screen
    // or in a large font they scroll rather than make the window taller.
    auto* side = new QScrollArea(central);
    // Lets the content grow with the scroll area; otherwise it would stay at its own preferred
    // size.
    side->setWidgetResizable(true);
    side->setFrameShape(QFrame::NoFrame);
    auto* sideContent = new QWidget(side);
    auto* sideLayout = new QVBoxLayout(sideContent);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    preview = new TPreviewPanel(sideContent);
    new TTableAnnouncer(preview->answers);
    credits = new TCreditPanel(sideContent);
    sideLayout->addWidget(preview, 1);
    sideLayout->addWidget(credits);
    side->setWidget(sideContent);
    connect(credits, &TCreditPanel::Edited, this, &TEditorWindow::ChangeCredit);
    auto* horizontal = new TKeyboardSplitter(Qt::Horizontal, QStringLiteral("Trenner vor der Vorschau"), central);
    horizontal->addWidget(vertical);
    horizontal->addWidget(side);
    horizontal->setStretchFactor(0, 3);
    horizontal->setStretchFactor(1, 1);
    layout->addWidget(horizontal, 1);

    setCentralWidget(central);

    // Tab goes as the eye reads: the buttons, the table and the problems
    // under it, then the preview beside them.
    tabOrder << table << vertical->handle(1) << problems << horizontal->handle(1) << preview->level
             << preview->shortNames << preview->answers << credits->author << credits->source << credits->licence;
    // Links neighbours in sequence, first to second, second to third. A widget added to the window
    // needs its place in the list above, or Tab reaches it out of turn.
    for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    table->setFocus();
}

void TEditorWindow::SetDocument(TCatalogueDocument document, std::unique_ptr<TQuizFileView> quizView)
{
    // The new model is built and connected while the old one still serves the table. The old one
    // is destroyed only when model_ is assigned below. Its connections end with it, so none have
    // to be undone here.
    auto model = std::make_unique<TAnimalTableModel>(std::move(document));
    model->SetThumbnailMaker(&thumbnails_);
    undoGroup_.addStack(&model->UndoStack());
    // From here on undo, redo and the saved state refer to the new catalogue. The switch emits the
    // group's signals, so Refresh can run at this point while model_ is still the old model.
    undoGroup_.setActiveStack(&model->UndoStack());
    connect(model.get(), &TAnimalTableModel::CatalogueChanged, this, &TEditorWindow::ShowContent);
    connect(model.get(), &TAnimalTableModel::PhotosDropped, this, &TEditorWindow::OnDropped);
    connect(model.get(), &TAnimalTableModel::ImageDropped, this, [this](const QImage& image, int row, bool ontoRow) {
        TakePicture(ImportImage(image, "Bild aus dem Browser"), row, ontoRow);
    });
    // Said in the status line and in a dialog as well, as the cell goes back to its old text.
    connect(model.get(), &TAnimalTableModel::EditRefused, this, [this](const QString& reason) {
        status->Announce(QStringLiteral("Nicht übernommen: %1").arg(reason));
        TellUser(this, QStringLiteral("Name nicht übernommen"), reason);
    });
    tableAnnouncer_->Watch(model.get());
    table->setModel(model.get());
    // setModel gives the table a new selection model, so this connection has to be made after it
    // and again for each document.
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Refresh(); });
    model_ = std::move(model);  // the old model goes after the view has let go of it
    // The number stood for a row of the previous catalogue. Kept, it would tie the credit panel to
    // whichever animal has that row in the new one.
    creditRow_ = -1;
    credits->Show({}, false);
    // Only now: the steps above refresh the window with the old model still
    // in place, whose folder would end the new view.
    quizView_ = std::move(quizView);
    // A column gets the larger of its set width and what its header needs: with 60 set and a
    // header of 85 it becomes 85.
    for (int column = 0; column < TAnimalTableModel::ColumnCount; ++column) {
        const TTableColumn& info = kColumns[static_cast<std::size_t>(column)];
        // Headers show whole also in a large font.
        table->setColumnWidth(column, std::max(info.width, table->horizontalHeader()->sectionSizeHint(column)));
        // The thumbnails have one size.
        if (info.editor == TCellEditor::None)
            table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    // Has to be set before ShowContent, because Refresh decides on the read-only notice by it.
    // While it is false, Save turns to SaveAs; a successful SaveInto sets it to true.
    writable_ = model_->Document().Writable();
    // The previous catalogue's messages, with its problems.
    announcedProblems_.clear();
    problemNotice_.clear();
    status->Show({});
    // Making a row current enables the actions that need an animal. In an empty catalogue there is
    // no current row and they stay disabled.
    if (model_->rowCount() > 0)
        SelectRow(0, TAnimalTableModel::NameColumn);
    ShowContent();
    // Asks whether the notice would show along with the window. During construction the window
    // itself is still hidden, and plain isVisible would be false.
    if (readOnlyNotice->isVisibleTo(this))
        status->Announce(readOnlyNotice->text());
}

// "Neues Problem: …" goes from the status line once no problem it named is
// listed any more.
void TEditorWindow::WithdrawMendedProblems()
{
    if (problemNotice_.isEmpty())
        return;
    // Compares by the text of the list's first column. One announced problem still listed keeps
    // the whole notice: if three were announced and two are mended, it stays.
    const QAbstractItemModel* listed = problems->model();
    for (int row = 0; row < listed->rowCount(); ++row) {
        if (announcedProblems_.contains(listed->index(row, 0).data().toString()))
            return;
    }
    status->Withdraw(problemNotice_);
    problemNotice_.clear();
    announcedProblems_.clear();
}

// For changed records. A new current row or saved state needs just Refresh, which leaves the lists
// of the preview and the problems alone.
void TEditorWindow::ShowContent()
{
    Refresh();
    preview->Show(model_->Document().Rows());
    problems->Show(model_->Document());
}

// Works everything out from the present state and keeps no record of what changed, so it may be
// called at any time and repeatedly. Handlers that change writable_ or the document's folder must
// see to it that it runs afterwards, as SaveInto does.
void TEditorWindow::Refresh()
{
    if (!model_)
        return;  // while the first document is being set
    const TCatalogueDocument& document = model_->Document();
    const QString folder = document.Folder();
    // Comes before the title and the notice, since both choose their wording by quizView_.
    if (quizView_ && !folder.isEmpty())
        quizView_.reset();  // saved into a folder, or a folder opened
    setWindowTitle(QStringLiteral("%1[*] – Wildrix-Katalog")
                       .arg(quizView_ ? QDir::toNativeSeparators(quizView_->File())
                            : folder.isEmpty() ? QStringLiteral("Neuer Katalog")
                                               : QDir::toNativeSeparators(folder)));
    // Shows or hides the asterisk at the "[*]" in the title, so the title set above must contain
    // that placeholder.
    setWindowModified(!model_->UndoStack().isClean());
    // A new catalogue without a folder does not count as read-only, even while writable_ is false:
    // it has no place yet that could refuse a save.
    const bool readOnly = quizView_ || (!folder.isEmpty() && !writable_);
    readOnlyNotice->setVisible(readOnly);
    readOnlyNotice->setText(quizView_ ? QStringLiteral(
        "Die Quiz-Datei „%1“ lässt sich hier ansehen, aber nicht ändern. "
        "„Speichern unter …“ schreibt sie mit ihren Bildern in einen Ordner.")
                                .arg(QDir::toNativeSeparators(quizView_->File()))
                                      : QStringLiteral(
        "Der Ordner „%1“ ist schreibgeschützt: Der Katalog lässt sich hier ansehen, aber nicht speichern. "
        "„Speichern unter …“ speichert ihn mit seinen Bildern in einen neuen Ordner.")
                                .arg(QDir::toNativeSeparators(folder)));
    const int row = CurrentRow();
    const bool hasRow = row >= 0;
    // hasRow is tested first because a row of -1, cast to std::size_t, would index far beyond the
    // records. The picture may be absent, or be named while its file does not exist.
    const bool hasPicture = hasRow && model_->Document().Rows()[static_cast<std::size_t>(row)].picture &&
                            model_->Document().Rows()[static_cast<std::size_t>(row)].picture->Exists();
    // Replacing needs an animal but no picture, so a missing one can be supplied this way. Fitting
    // needs a picture that exists.
    replaceAction_->setEnabled(hasRow);
    fitAction->setEnabled(hasPicture);
    ShowCredit(hasPicture ? row : -1);
    deleteAction_->setEnabled(hasRow);
    upAction_->setEnabled(hasRow && row > 0);
    // With three rows, row 2 is the last: 2 + 1 < 3 is false and the action is off. In a catalogue
    // of one animal both directions are off.
    downAction_->setEnabled(hasRow && row + 1 < model_->rowCount());
}

void TEditorWindow::OfferToRemoveTrailingBytes()
{
    const std::size_t bytes = model_->Document().Trailing().size();
    // Without such bytes there is nothing to ask about.
    if (bytes == 0)
        return;
    const TAnswer answer = AskUser(
        this, QStringLiteral("Bytes am Ende des Katalogs"),
        QStringLiteral("Am Ende der Katalogdatei stehen %1 Bytes, die zu keinem Tier gehören, etwa der Rest einer "
                       "abgebrochenen Speicherung. Das Quiz übergeht sie. Beim nächsten Speichern entfernen? "
                       "(„Rückgängig“ holt sie zurück.)")
            .arg(bytes),
        QStringLiteral("Entfernen"), QStringLiteral("Behalten"), false, TAnswer::No);
    // Anything but a clear yes keeps the bytes. A yes changes the catalogue in the editor; the
    // file follows with the next save.
    if (answer == TAnswer::Yes)
        model_->RemoveTrailingBytes();
}

void TEditorWindow::FillRecentMenu()
{
    // Also deletes the entries of the last opening, which belong to the menu, and their
    // connections with them.
    recentMenu_->clear();
    const QStringList folders = RecentFolders();
    for (const QString& folder : folders) {
        QAction* action = recentMenu_->addAction(QDir::toNativeSeparators(folder));
        // The folder is captured by value, as the list is gone by the time an entry is chosen.
        // OpenFolder itself asks about unsaved changes and tells the user when the folder no
        // longer exists.
        connect(action, &QAction::triggered, this, [this, folder] { OpenFolder(folder); });
    }
    if (folders.isEmpty())
        recentMenu_->addAction(QStringLiteral("(keine)"))->setEnabled(false);
}

int TEditorWindow::CurrentRow() const
{
    // Goes by the current cell and not by the selection. -1 stands for none, and callers must test
    // for it before they index the records.
    const QModelIndex current = table->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TEditorWindow::SelectRow(int row, int column)
{
    // A row outside the table is passed over without a word, so callers may hand on a row number
    // without checking it first.
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex index = model_->index(row, column);
    // When this changes the current row, currentRowChanged runs Refresh, so callers need not do so
    // for the actions and the credit panel.
    table->setCurrentIndex(index);
    table->scrollTo(index);
}
