// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/editor_window.h"

#include "editor/window/dialog_seam.h"
#include "editor/window/name_delegate.h"
#include "editor/window/preview_panel.h"
#include "editor/window/problem_panel.h"
#include "editor/window/recent_folders.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>

namespace {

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
    button->setAccessibleName(QString(action->text()).remove(QLatin1Char('&')));
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

}  // namespace

TEditorWindow::TEditorWindow(QWidget* parent) : QMainWindow(parent)
{
    setAcceptDrops(true);
    photoFolder_ = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    CreateActions();
    CreateMenus();
    CreateCentral();
    statusBar();
    SetDocument(TCatalogueDocument());
    resize(1060, 700);
}

TEditorWindow::~TEditorWindow()
{
    table->setModel(nullptr);
}

// The keys are given rather than taken from the platform's standard keys,
// which a desktop without a theme leaves partly empty.
void TEditorWindow::CreateActions()
{
    newAction_ = MakeAction(this, QStringLiteral("&Neuer Katalog …"), QKeySequence(Qt::CTRL | Qt::Key_N));
    openAction_ = MakeAction(this, QStringLiteral("Katalog ö&ffnen …"), QKeySequence(Qt::CTRL | Qt::Key_O));
    addAction_ = MakeAction(this, QStringLiteral("Bilder &hinzufügen …"), QKeySequence(Qt::CTRL | Qt::Key_I));
    saveAction = MakeAction(this, QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction_ = MakeAction(this, QStringLiteral("Speichern &unter …"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    quizAction_ = MakeAction(this, QStringLiteral("&Quiz starten"), QKeySequence(Qt::Key_F5));
    quitAction_ = MakeAction(this, QStringLiteral("B&eenden"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    undoAction_ = undoGroup_.createUndoAction(this, QStringLiteral("Rückgängig:"));
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = undoGroup_.createRedoAction(this, QStringLiteral("Wiederholen:"));
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    addAction(undoAction_);
    addAction(redoAction_);
    pasteAction_ = MakeAction(this, QStringLiteral("Bild ein&fügen"), QKeySequence(Qt::CTRL | Qt::Key_V));
    replaceAction_ = MakeAction(this, QStringLiteral("Bild &ersetzen …"));
    fitAction = MakeAction(this, QStringLiteral("Bild ein&passen"));
    upAction_ = MakeAction(this, QStringLiteral("Nach &oben"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    downAction_ = MakeAction(this, QStringLiteral("Nach &unten"), QKeySequence(Qt::CTRL | Qt::Key_Down));
    deleteAction_ = MakeAction(this, QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete));

    connect(newAction_, &QAction::triggered, this, &TEditorWindow::ChooseAndCreate);
    connect(openAction_, &QAction::triggered, this, &TEditorWindow::ChooseAndOpen);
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
    connect(replaceAction_, &QAction::triggered, this, [this] {
        const QStringList files = ChoosePhotos(this, photoFolder_);
        if (!files.isEmpty())
            ReplacePicture(CurrentRow(), files.front());
    });
    connect(fitAction, &QAction::triggered, this, &TEditorWindow::FitPicture);
    connect(upAction_, &QAction::triggered, this, [this] { MoveAnimal(-1); });
    connect(downAction_, &QAction::triggered, this, [this] { MoveAnimal(1); });
    connect(deleteAction_, &QAction::triggered, this, &TEditorWindow::DeleteAnimal);
    connect(&undoGroup_, &QUndoGroup::cleanChanged, this, [this] { Refresh(); });
}

void TEditorWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(newAction_);
    file->addAction(openAction_);
    recentMenu_ = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &TEditorWindow::FillRecentMenu);
    file->addSeparator();
    file->addAction(addAction_);
    file->addSeparator();
    file->addAction(saveAction);
    file->addAction(saveAsAction_);
    file->addSeparator();
    file->addAction(quizAction_);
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
}

void TEditorWindow::CreateCentral()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    readOnlyNotice = new QLabel(central);
    readOnlyNotice->setWordWrap(true);
    readOnlyNotice->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; padding: 6px; }"));
    readOnlyNotice->setAccessibleName(QStringLiteral("Hinweis"));
    layout->addWidget(readOnlyNotice);

    auto* buttons = new QHBoxLayout;
    for (QAction* action : {addAction_, replaceAction_, fitAction, upAction_, downAction_, deleteAction_})
        buttons->addWidget(ButtonFor(action, central));
    buttons->addStretch(1);
    buttons->addWidget(ButtonFor(saveAction, central));
    buttons->addWidget(ButtonFor(quizAction_, central));
    layout->addLayout(buttons);

    table = new QTableView(central);
    table->setAccessibleName(QStringLiteral("Huftiere des Katalogs"));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrow keys move between cells; Tab leaves the table for the
    // problems and the preview.
    table->setTabKeyNavigation(false);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    table->setDefaultDropAction(Qt::MoveAction);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDropIndicatorShown(true);
    table->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    table->verticalHeader()->setDefaultSectionSize(kThumbnailSide + 6);
    auto* delegate = new TNameDelegate(table);
    table->setItemDelegateForColumn(TAnimalTableModel::NameColumn, delegate);
    table->setItemDelegateForColumn(TAnimalTableModel::ShortNameColumn, delegate);
    connect(delegate, &TNameDelegate::Typing, this, [this](const QString& state) { statusBar()->showMessage(state); });
    connect(delegate, &QAbstractItemDelegate::closeEditor, statusBar(), &QStatusBar::clearMessage);

    auto* problemsLabel = new QLabel(QStringLiteral("P&robleme:"), central);
    problems = new TProblemPanel(central);
    problemsLabel->setBuddy(problems);
    connect(problems, &TProblemPanel::RowChosen, this, [this](int row) {
        SelectRow(row, TAnimalTableModel::NameColumn);
        table->setFocus();
    });
    auto* lower = new QWidget(central);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(problemsLabel);
    lowerLayout->addWidget(problems);

    auto* vertical = new QSplitter(Qt::Vertical, central);
    vertical->addWidget(table);
    vertical->addWidget(lower);
    vertical->setStretchFactor(0, 4);
    vertical->setStretchFactor(1, 1);
    preview = new TPreviewPanel(central);
    auto* horizontal = new QSplitter(Qt::Horizontal, central);
    horizontal->addWidget(vertical);
    horizontal->addWidget(preview);
    horizontal->setStretchFactor(0, 3);
    horizontal->setStretchFactor(1, 1);
    layout->addWidget(horizontal, 1);
    setCentralWidget(central);
    table->setFocus();
}

void TEditorWindow::SetDocument(TCatalogueDocument document)
{
    auto model = std::make_unique<TAnimalTableModel>(std::move(document));
    model->SetThumbnailMaker(&thumbnails_);
    undoGroup_.addStack(&model->UndoStack());
    undoGroup_.setActiveStack(&model->UndoStack());
    connect(model.get(), &TAnimalTableModel::CatalogueChanged, this, &TEditorWindow::ShowContent);
    connect(model.get(), &TAnimalTableModel::PhotosDropped, this, &TEditorWindow::OnDropped);
    connect(model.get(), &TAnimalTableModel::EditRefused, this, [this](const QString& reason) {
        statusBar()->showMessage(reason);
        TellUser(this, QStringLiteral("Name nicht übernommen"), reason);
    });
    table->setModel(model.get());
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Refresh(); });
    model_ = std::move(model);  // the old model goes after the view has let go of it
    table->horizontalHeader()->setSectionResizeMode(TAnimalTableModel::PictureColumn, QHeaderView::Fixed);
    table->setColumnWidth(TAnimalTableModel::PictureColumn, kThumbnailSide + 12);
    table->setColumnWidth(TAnimalTableModel::NameColumn, 230);
    table->setColumnWidth(TAnimalTableModel::ShortNameColumn, 150);
    for (int column = TAnimalTableModel::FirstLevelColumn; column < TAnimalTableModel::ColumnCount; ++column)
        table->setColumnWidth(column, 64);
    writable_ = model_->Document().Writable();
    statusBar()->clearMessage();
    if (model_->rowCount() > 0)
        SelectRow(0, TAnimalTableModel::NameColumn);
    ShowContent();
}

void TEditorWindow::ShowContent()
{
    Refresh();
    preview->Show(model_->Document().Records());
    problems->Show(model_->Document());
}

void TEditorWindow::Refresh()
{
    if (!model_)
        return;  // while the first document is being set
    const TCatalogueDocument& document = model_->Document();
    const QString folder = document.Folder();
    setWindowTitle(QStringLiteral("%1[*] – Wildrix-Katalog")
                       .arg(folder.isEmpty() ? QStringLiteral("Neuer Katalog") : QDir::toNativeSeparators(folder)));
    setWindowModified(!model_->UndoStack().isClean());
    const bool readOnly = !folder.isEmpty() && !writable_;
    readOnlyNotice->setVisible(readOnly);
    readOnlyNotice->setText(QStringLiteral(
        "Der Ordner „%1“ ist schreibgeschützt: Der Katalog lässt sich hier ansehen, aber nicht speichern. "
        "„Speichern unter …“ speichert ihn mit seinen Bildern in einen neuen Ordner.")
                                .arg(QDir::toNativeSeparators(folder)));
    const int row = CurrentRow();
    const bool hasRow = row >= 0;
    const bool hasPicture = hasRow && model_->Document().Rows()[static_cast<std::size_t>(row)].picture &&
                            model_->Document().Rows()[static_cast<std::size_t>(row)].picture->Exists();
    replaceAction_->setEnabled(hasRow);
    fitAction->setEnabled(hasPicture);
    deleteAction_->setEnabled(hasRow);
    upAction_->setEnabled(hasRow && row > 0);
    downAction_->setEnabled(hasRow && row + 1 < model_->rowCount());
}

void TEditorWindow::FillRecentMenu()
{
    recentMenu_->clear();
    const QStringList folders = RecentFolders();
    for (const QString& folder : folders) {
        QAction* action = recentMenu_->addAction(QDir::toNativeSeparators(folder));
        connect(action, &QAction::triggered, this, [this, folder] { OpenFolder(folder); });
    }
    if (folders.isEmpty())
        recentMenu_->addAction(QStringLiteral("(keine)"))->setEnabled(false);
}

int TEditorWindow::CurrentRow() const
{
    const QModelIndex current = table->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TEditorWindow::SelectRow(int row, int column)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex index = model_->index(row, column);
    table->setCurrentIndex(index);
    table->scrollTo(index);
}
