#pragma once
// The report preview: opens maximised at 100 %, pages one at a time with
// page navigation and zoom, printing (printer dialog) and saving as PDF.
// Shown through Modal::runModal, so a test gets the dialog in its handler
// and never waits on it.
#include <QDialog>
#include "platform/report/Document.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace rpt {

class Report;

class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget *parent = nullptr);
    void setDocument(const Document &doc);
    const Document &document() const { return doc_; }
    int currentPage() const { return page_; }
    void setPage(int page);
    // 1.0 is 100 %; fitWidth()/fitPage() follow the window's size.
    double zoom() const { return zoom_; }
    void setZoom(double z);
    void fitWidth();
    void fitPage();
    // The page as shown now.
    QImage pageImage() const;
signals:
    void pageChanged(int page);
protected:
    void resizeEvent(QResizeEvent *e) override;
private:
    void redraw();
    double screenDpi() const;
    Document doc_;
    int page_ = 0;
    double zoom_ = 1.0;
    int fit_ = 0;   // 0 none, 1 width, 2 page
    QScrollArea *scroll_;
    QLabel *canvas_;
};

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Document &doc, QWidget *parent = nullptr);
    const Document &document() const { return view_->document(); }
    PreviewWidget *view() const { return view_; }
    int currentPage() const { return view_->currentPage(); }
    void setPage(int page) { view_->setPage(page); }
    // "Cetak": the printer dialog, then the pages it names.
    void printDocument();
    // "Simpan PDF": asks for the file, writes it. Returns the path written.
    QString savePdf();
    bool printTo(QPrinter *printer);

    QToolButton *btnFirst, *btnPrev, *btnNext, *btnLast, *btnPrint, *btnPdf, *btnClose;
    QSpinBox *spnPage;
    QComboBox *cbZoom;
    QLabel *lblPages;
protected:
    void keyPressEvent(QKeyEvent *e) override;
private:
    void syncPage(int page);
    PreviewWidget *view_;
};

// Shows the document in the preview (maximised, modal). Returns the
// dialog's result.
int preview(const Document &doc, QWidget *parent = nullptr);
int preview(Report &report, QWidget *parent = nullptr);

}  // namespace rpt
