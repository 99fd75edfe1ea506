/*
 * Shows a rendered report on screen, one page at a time, and lets the user print it or save it as
 * PDF. The dialog owns the controls, while the widget inside it holds the copy of the document,
 * the current page and the zoom. Buttons, keys and the spin box all go through setPage(), which
 * redraws and emits pageChanged; syncPage() answers that signal by bringing the controls in line.
 * A page is rasterised anew in redraw() whenever the page, the zoom or, in a fit mode, the window
 * size changes.
 */
#include "platform/report/Preview.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Modal.h"
#include "platform/report/Report.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace rpt {

// ---- PreviewWidget -----------------------------------------------------------

PreviewWidget::PreviewWidget(QWidget *parent) : QWidget(parent) {
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    QPalette pal = scroll_->palette();
    pal.setColor(QPalette::Dark, QColor(0x80, 0x86, 0x8c));
    scroll_->setPalette(pal);
    scroll_->setAutoFillBackground(true);
    canvas_ = new QLabel;
    canvas_->setAlignment(Qt::AlignCenter);
    canvas_->setContentsMargins(12, 12, 12, 12);
    scroll_->setWidget(canvas_);
    // The label keeps its own size instead of being stretched to the viewport; redraw() therefore
    // calls adjustSize() after each new pixmap.
    scroll_->setWidgetResizable(false);
    lay->addWidget(scroll_);
}

void PreviewWidget::setDocument(const Document &doc) {
    doc_ = doc;
    // A shorter document pulls the page back to its last one: page 7 of a 3-page document becomes
    // 2. No pageChanged goes out here, so a caller with page controls has to refresh them itself.
    if (page_ >= doc_.pageCount()) page_ = std::max(0, doc_.pageCount() - 1);
    redraw();
}

void PreviewWidget::setPage(int page) {
    // The inner max keeps the upper bound at 0 for an empty document, since std::clamp needs low
    // <= high. Callers may therefore pass currentPage() - 1 or pageCount() - 1 without checking.
    page = std::clamp(page, 0, std::max(0, doc_.pageCount() - 1));
    // The same page is skipped only if it has been drawn; an empty canvas still gets its first
    // picture.
    if (page == page_ && !canvas_->pixmap().isNull()) return;
    page_ = page;
    redraw();
    scroll_->verticalScrollBar()->setValue(0);
    emit pageChanged(page_);
}

void PreviewWidget::setZoom(double z) {
    // Leaving the fit mode first matters: with fit_ still set, redraw() would overwrite the zoom
    // chosen here.
    fit_ = 0;
    zoom_ = std::clamp(z, 0.1, 5.0);
    redraw();
}

void PreviewWidget::fitWidth() {
    // Only the mode is set; redraw() works out zoom_ from the viewport, and so does each later
    // resize.
    fit_ = 1;
    redraw();
}

void PreviewWidget::fitPage() {
    fit_ = 2;
    redraw();
}

double PreviewWidget::screenDpi() const {
    double d = logicalDpiX();
    return d > 0 ? d : 96.0;
}

QImage PreviewWidget::pageImage() const {
    // Uses the resolution redraw() uses, without frame or shadow. At 96 dpi, zoom 1.5 and a pixel
    // ratio of 2 the page is rendered at 288 dpi.
    return doc_.image(page_, screenDpi() * zoom_ * devicePixelRatioF());
}

void PreviewWidget::redraw() {
    if (doc_.pageCount() == 0) {
        // Clearing also makes the pixmap null, which setPage() reads as "nothing drawn yet".
        canvas_->clear();
        return;
    }
    QSizeF mm = doc_.pages[page_].size;
    if (fit_ != 0) {
        // The 30 pixels leave room for the label's margins (12 on each side) and the 4-pixel
        // shadow, 28 in all, so a fitted page needs no scroll bar in the fitted direction.
        QSize area = scroll_->viewport()->size() - QSize(30, 30);
        // Page sizes are in millimetres, hence the 25.4. A sheet 210 mm wide takes about 794
        // pixels at 96 dpi; with 970 pixels available the zoom becomes about 1.22.
        double zw = area.width() / (mm.width() / 25.4 * screenDpi());
        double zh = area.height() / (mm.height() / 25.4 * screenDpi());
        // Fitting the whole page takes the smaller factor so that both sides fit. The lower bound
        // keeps a tiny or not yet laid out window from giving a zero or negative zoom.
        zoom_ = std::max(0.1, fit_ == 1 ? zw : std::min(zw, zh));
    }
    const double ratio = devicePixelRatioF();
    QImage img = doc_.image(page_, screenDpi() * zoom_ * ratio);
    // With the ratio set, the painter draws the image at its logical size, which is what the
    // pixmap size below is computed from.
    img.setDevicePixelRatio(ratio);
    // A thin frame and a shadow around the sheet.
    QPixmap pm(img.width() / ratio + 4, img.height() / ratio + 4);
    pm.fill(Qt::transparent);
    {
        // The painter has a block of its own so that it has ended before the pixmap is handed to
        // the label.
        QPainter p(&pm);
        // The shadow goes first, shifted by 4 pixels; the page then covers all of it but a strip
        // at the right and the bottom.
        p.fillRect(QRect(4, 4, pm.width() - 4, pm.height() - 4), QColor(0, 0, 0, 70));
        p.drawImage(QPointF(0, 0), img);
        p.setPen(QColor(0x50, 0x50, 0x50));
        // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
        // height, so 1 is taken off to keep it on the sheet.
        p.drawRect(QRect(0, 0, int(img.width() / ratio) - 1, int(img.height() / ratio) - 1));
    }
    canvas_->setPixmap(pm);
    canvas_->adjustSize();
}

void PreviewWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // A fixed zoom does not depend on the window, so only the fit modes pay for a new rendering.
    if (fit_ != 0) redraw();
}

// ---- PreviewDialog -----------------------------------------------------------

namespace {
QToolButton *tool(QWidget *parent, const QString &text, const QString &tip) {
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setMinimumWidth(34);
    return b;
}
}  // namespace

// The document and the starting zoom entry are set before the signals are connected, so building
// the dialog triggers no page or zoom change. The closing syncPage(0) gives the buttons their
// first state.
PreviewDialog::PreviewDialog(const Document &doc, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Pratinjau Cetak - ") + (doc.title.isEmpty() ? doc.name : doc.title));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    btnFirst = tool(this, QStringLiteral("|<"), QStringLiteral("Halaman pertama (Home)"));
    btnPrev = tool(this, QStringLiteral("<"), QStringLiteral("Halaman sebelumnya (PgUp)"));
    spnPage = new QSpinBox(this);
    spnPage->setMinimum(1);
    spnPage->setMaximum(std::max(1, doc.pageCount()));
    lblPages = new QLabel(QStringLiteral("dari %1").arg(doc.pageCount()), this);
    btnNext = tool(this, QStringLiteral(">"), QStringLiteral("Halaman berikutnya (PgDn)"));
    btnLast = tool(this, QStringLiteral(">|"), QStringLiteral("Halaman terakhir (End)"));
    cbZoom = new QComboBox(this);
    // Each entry carries its factor as item data. The two fit entries carry -1 and -2, which no
    // real zoom can be, and the handler below tells them apart by these exact values.
    for (int z : {50, 75, 100, 125, 150, 200}) cbZoom->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
    cbZoom->addItem(QStringLiteral("Lebar halaman"), -1.0);
    cbZoom->addItem(QStringLiteral("Satu halaman"), -2.0);
    // Entry 2 is 100 %, which agrees with the widget's initial zoom_ of 1.0.
    cbZoom->setCurrentIndex(2);
    btnPrint = tool(this, QStringLiteral("&Cetak..."), QStringLiteral("Cetak ke printer (Ctrl+P)"));
    btnPdf = tool(this, QStringLiteral("Simpan &PDF..."), QStringLiteral("Simpan sebagai berkas PDF"));
    btnClose = tool(this, QStringLiteral("&Tutup"), QStringLiteral("Tutup pratinjau (Esc)"));
    for (QWidget *w : std::initializer_list<QWidget *>{btnFirst, btnPrev, spnPage, lblPages, btnNext, btnLast})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    bar->addWidget(cbZoom);
    bar->addSpacing(16);
    bar->addWidget(btnPrint);
    bar->addWidget(btnPdf);
    bar->addStretch(1);
    bar->addWidget(btnClose);
    lay->addLayout(bar);
    view_ = new PreviewWidget(this);
    lay->addWidget(view_, 1);
    view_->setDocument(doc);

    connect(btnFirst, &QToolButton::clicked, this, [this] { view_->setPage(0); });
    connect(btnPrev, &QToolButton::clicked, this, [this] { view_->setPage(view_->currentPage() - 1); });
    connect(btnNext, &QToolButton::clicked, this, [this] { view_->setPage(view_->currentPage() + 1); });
    connect(btnLast, &QToolButton::clicked, this, [this] { view_->setPage(document().pageCount() - 1); });
    // The spin box counts from 1, the widget from 0.
    connect(spnPage, &QSpinBox::valueChanged, this, [this](int v) { view_->setPage(v - 1); });
    connect(view_, &PreviewWidget::pageChanged, this, &PreviewDialog::syncPage);
    connect(cbZoom, &QComboBox::currentIndexChanged, this, [this](int i) {
        double z = cbZoom->itemData(i).toDouble();
        if (z == -1.0) view_->fitWidth();
        else if (z == -2.0) view_->fitPage();
        else view_->setZoom(z);
    });
    connect(btnPrint, &QToolButton::clicked, this, &PreviewDialog::printDocument);
    connect(btnPdf, &QToolButton::clicked, this, [this] { savePdf(); });
    connect(btnClose, &QToolButton::clicked, this, &QDialog::accept);
    syncPage(0);
    resize(1000, 760);
}

void PreviewDialog::syncPage(int page) {
    const int n = document().pageCount();
    // Without the block, setValue() would call setPage() again through the valueChanged
    // connection.
    spnPage->blockSignals(true);
    spnPage->setValue(page + 1);
    spnPage->blockSignals(false);
    btnFirst->setEnabled(page > 0);
    btnPrev->setEnabled(page > 0);
    // With no pages n - 1 is -1, so for page 0 all four buttons are disabled.
    btnNext->setEnabled(page < n - 1);
    btnLast->setEnabled(page < n - 1);
}

void PreviewDialog::keyPressEvent(QKeyEvent *e) {
    switch (e->key()) {
    case Qt::Key_PageDown: view_->setPage(currentPage() + 1); return;
    case Qt::Key_PageUp: view_->setPage(currentPage() - 1); return;
    case Qt::Key_Home: view_->setPage(0); return;
    case Qt::Key_End: view_->setPage(document().pageCount() - 1); return;
    case Qt::Key_P:
        if (e->modifiers() & Qt::ControlModifier) { printDocument(); return; }
        break;
    default: break;
    }
    // Other keys, among them a P without Ctrl, go to QDialog, which closes the dialog on Esc.
    QDialog::keyPressEvent(e);
}

bool PreviewDialog::printTo(QPrinter *printer) {
    QString err;
    if (!document().print(printer, &err)) {
        Dialogs::error(err);
        return false;
    }
    return true;
}

void PreviewDialog::printDocument() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document().title.isEmpty() ? document().name : document().title);
    // The dialog writes the user's choices into the printer object, which is then passed on as it
    // is.
    QPrintDialog dlg(&printer, this);
    dlg.setWindowTitle(QStringLiteral("Cetak"));
    dlg.setMinMax(1, std::max(1, document().pageCount()));
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (Modal::runModal(&dlg) != QDialog::Accepted) return;
    printTo(&printer);
}

QString PreviewDialog::savePdf() {
    QString stem = document().name.isEmpty() ? QStringLiteral("laporan") : document().name;
    QString proposed = QDir(FileDialogs::lastFolder()).filePath(stem + QStringLiteral(".pdf"));
    QString path = FileDialogs::saveFileName(this, QStringLiteral("Simpan sebagai PDF"), proposed,
                                             QStringLiteral("Berkas PDF (*.pdf)"));
    // An empty result stands for both a cancelled dialog and a failed write; only the failure
    // shows a message.
    if (path.isEmpty()) return {};
    // Only a name without a suffix is completed: "rekap" becomes "rekap.pdf", while "rekap.txt"
    // stays.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QString err;
    if (!document().writePdf(path, &err)) {
        Dialogs::error(err);
        return {};
    }
    return path;
}

int preview(const Document &doc, QWidget *parent) {
    PreviewDialog dlg(doc, parent);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    return Modal::runModal(&dlg);
}

// The rendered document is a temporary that lives until the modal call returns.
int preview(Report &report, QWidget *parent) { return preview(report.render(), parent); }

}  // namespace rpt
