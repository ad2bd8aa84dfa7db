// SPDX-License-Identifier: GPL-3.0-or-later
#include "remedy.h"

TRemedy RemedyOf(const TFinding& finding)
{
    // A picture that the quiz shows but the import does not read cannot be
    // fitted: it must come anew.
    if (finding.beyondImport)
        return TRemedy::NewPicture;
    switch (finding.kind) {
    case TFinding::TKind::PictureTooLarge:
    case TFinding::TKind::PictureTurned:
    case TFinding::TKind::PictureNotJpeg:
        return TRemedy::FitPicture;
    case TFinding::TKind::PictureMissing:
    case TFinding::TKind::PictureUnreadable:
        return TRemedy::NewPicture;
    default:
        return TRemedy::None;
    }
}

std::string WithRemedy(const TFinding& finding, const std::optional<std::string>& remedy)
{
    return remedy ? finding.message + "; Abhilfe: " + *remedy : finding.message;
}
