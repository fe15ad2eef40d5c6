#include "Main.h"

#include "About.h"
#include "HelpFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

void TForm2::TesserineHelp1Click() {
    OpenHelp(FLanguageFile);
}

void TForm2::About1Click() {
    AboutBox->exec();
}

// The whole grid, also the part scrolled out of view, replacing whatever the
// clipboard held.
void TForm2::Copy1Click() {
    const TBitmap& Picture = FMatrixPanel.Picture();
    const QImage Image(Picture.ScanLine(0), Picture.Width(), Picture.Height(),
                       qsizetype(Picture.Stride()), QImage::Format_RGB888);
    QGuiApplication::clipboard()->setImage(Image.copy());
}
