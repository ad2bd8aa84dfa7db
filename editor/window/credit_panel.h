// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/photo_credit.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

// The credit of the chosen animal's picture: "Urheber", "Quelle" and
// "Lizenz" (a licence of the list or free text). A picture without one is
// marked; a changed field is passed on when it is left or confirmed.
class TCreditPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCreditPanel(QWidget* parent = nullptr);
    // The fields are disabled where there is no picture to write into.
    // What the user is typing stays while the credit shown is the same.
    void Show(const TPhotoCredit& credit, bool hasPicture);
    TPhotoCredit Typed() const;
    // Passes on a changed field that is still being typed in.
    void Commit();

    QLineEdit* author;
    QLineEdit* source;
    QComboBox* licence;
    QLabel* missing;

signals:
    void Edited(const TPhotoCredit& credit);

private:
    TPhotoCredit shown_;
    bool hasPicture_ = false;
    bool showing_ = false;
};
