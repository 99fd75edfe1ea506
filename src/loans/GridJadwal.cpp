/*
 * Fills a window's item model with the rows of an instalment schedule, one item per requested
 * column. The caller's column list decides which fields appear and in what order, so windows with
 * different layouts share this code. Amounts and numbers are aligned right, dates and note numbers
 * keep the default alignment.
 */
#include "loans/GridJadwal.h"
#include <QColor>
#include <QStandardItemModel>
#include "app/Umum.h"

namespace GridJadwal {

void isi(QStandardItemModel *m, const std::vector<BarisJadwal> &rows, const std::vector<Kolom> &kolom) {
    // Removes rows only; clear() would also drop the window's header captions.
    m->removeRows(0, m->rowCount());
    const QColor lunas(255, 255, 179);
    const QString format = QStringLiteral("dd/MM/yyyy");
    auto rupiah = [](const Currency &c) { return FormatAngka(c, 0, false); };
    for (const BarisJadwal &b : rows) {
        QList<QStandardItem *> row;
        for (Kolom k : kolom) {
            QString t;
            bool kanan = true;
            switch (k) {
            case Kolom::Nomor: t = QString::number(b.nomor); break;
            case Kolom::TglAngs: t = b.tglAngs.toString(format); kanan = false; break;
            case Kolom::TglTrans: t = b.tglTrans.isValid() ? b.tglTrans.toString(format) : QString(); kanan = false; break;
            case Kolom::NoNota: t = b.noNota; kanan = false; break;
            case Kolom::Pokok: t = rupiah(b.pokok); break;
            case Kolom::Bunga: t = rupiah(b.bunga); break;
            case Kolom::TotalAngs: t = rupiah(b.totalAngs); break;
            case Kolom::BakiDebet: t = rupiah(b.bakiDebet); break;
            case Kolom::TotalBunga: t = rupiah(b.totalBunga); break;
            case Kolom::Byr: t = QString::number(b.statusAngs); break;
            }
            auto *it = new QStandardItem(t);
            if (kanan) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The colour is set on each item, as the model has no background for a whole row.
            if (b.lunas()) it->setBackground(lunas);
            row << it;
        }
        // The model takes ownership of the items here, so they must not be deleted or reused.
        m->appendRow(row);
    }
}

}  // namespace GridJadwal
