// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/credit_panel.h"

#include "pictures/photo_licences.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds the form for a picture's credit and keeps it in step with the credit last shown or passed
// on. Show() fills the fields from outside; leaving or confirming a field leads to Commit(), which
// compares the typed credit with shown_ and emits Edited only for a difference. While Show()
// writes the fields, showing_ keeps Commit() quiet.
TCreditPanel::TCreditPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>Bild&nachweis</b>"), this);
    author = new QLineEdit(this);
    author->setAccessibleName(QStringLiteral("Urheber des Bilds"));
    author->setPlaceholderText(QStringLiteral("wer das Foto gemacht hat"));
    title->setBuddy(author);
    source = new QLineEdit(this);
    source->setAccessibleName(QStringLiteral("Quelle des Bilds"));
    source->setPlaceholderText(QStringLiteral("Web-Adresse, Buch, Sammlung"));
    licence = new QComboBox(this);
    licence->setEditable(true);
    // Free text confirmed with Return must not become a new entry in the list of licences.
    licence->setInsertPolicy(QComboBox::NoInsert);
    licence->setAccessibleName(QStringLiteral("Lizenz des Bilds"));
    // The length is passed along with the pointer, so the name need not end in a null character.
    for (const TPhotoLicence& known : PhotoLicences())
        licence->addItem(QString::fromUtf8(known.name.data(), static_cast<qsizetype>(known.name.size())));
    for (QLineEdit* field : {author, source, licence->lineEdit()})
        field->setMaxLength(static_cast<int>(kCreditFieldCapacity));
    missing = new QLabel(QStringLiteral("Ohne Nachweis: Das Bild nennt weder Urheber noch Quelle noch Lizenz."), this);
    missing->setWordWrap(true);
    missing->setAccessibleDescription(QStringLiteral("Hinweis"));

    auto* form = new QFormLayout;
    auto* licenceLabel = new QLabel(QStringLiteral("L&izenz:"), this);
    licenceLabel->setBuddy(licence);
    form->addRow(QStringLiteral("Urheber:"), author);
    form->addRow(QStringLiteral("Quelle:"), source);
    form->addRow(licenceLabel, licence);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(missing);

    connect(author, &QLineEdit::editingFinished, this, &TCreditPanel::Commit);
    connect(source, &QLineEdit::editingFinished, this, &TCreditPanel::Commit);
    connect(licence->lineEdit(), &QLineEdit::editingFinished, this, &TCreditPanel::Commit);
    connect(licence, &QComboBox::activated, this, &TCreditPanel::Commit);
    // The members already hold an empty credit and no picture, so only the isEnabled() comparison
    // in Show() lets this first call through to disable the panel.
    Show({}, false);
}

void TCreditPanel::Show(const TPhotoCredit& credit, bool hasPicture)
{
    // Stands before the early return, so the notice is brought up to date even when the fields are
    // left alone.
    missing->setVisible(hasPicture && credit.IsEmpty());
    if (credit == shown_ && hasPicture == hasPicture_ && isEnabled() == hasPicture)
        return;
    shown_ = credit;
    hasPicture_ = hasPicture;
    // Setting the texts must not pass them on as the user's.
    showing_ = true;
    author->setText(QString::fromStdString(credit.author));
    source->setText(QString::fromStdString(credit.source));
    licence->setCurrentText(QString::fromStdString(credit.licence));
    showing_ = false;
    // Comes last: disabling can take the focus from a field and so call Commit(), which then
    // already finds the new shown_ and hasPicture_.
    setEnabled(hasPicture);
}

TPhotoCredit TCreditPanel::Typed() const
{
    return CleanCredit({author->text().toStdString(), source->text().toStdString(), licence->currentText().toStdString()});
}

void TCreditPanel::Commit()
{
    if (showing_ || !hasPicture_)
        return;
    const TPhotoCredit typed = Typed();
    // Typed() cleans the credit first, so an edit that cleaning undoes is not passed on.
    if (typed == shown_)
        return;
    // Passed on once, also when the change comes back here before Show.
    shown_ = typed;
    emit Edited(typed);
}
