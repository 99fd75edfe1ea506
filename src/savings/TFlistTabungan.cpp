/*
 * Gives the pick list TFlist its columns, key and base query for choosing a savings account.
 */
#include "savings/TFlistTabungan.h"

TFlistTabungan::TFlistTabungan(QWidget *owner) : TFlist(owner) {
    setObjectName(QStringLiteral("TFlistTabungan"));
    setWindowTitle(QStringLiteral("List Tabungan"));
    auto col = [](const char *field, const char *title, int width, const char *expr, bool visible = true) {
        PickColumn c;
        c.field = QLatin1String(field);
        c.title = QLatin1String(title);
        c.width = width;
        c.expr = QLatin1String(expr);
        c.visible = visible;
        return c;
    };
    // Each field name matches a column of statement(), and the last argument is the SQL expression
    // behind it. The full account number is hidden but must stay, as it is the key field.
    setColumns({col("norek", "NO. REK", 8, "right(s.norek_simp, 5)"),
                col("anggota_id", "NO. REG.", 8, "s.anggota_id"),
                col("nama", "NAMA", 30, "a.nama"),
                col("alamat", "ALAMAT", 45, "a.alamat"),
                col("norek_simp", "NOMOR REKENING", 10, "s.norek_simp", false)});
    setStartSort(QStringLiteral("nama"));
    setKeyField(QStringLiteral("norek_simp"));
    setReturnFields(QStringLiteral("norek"), QStringLiteral("nama"));
}

TFlist::Statement TFlistTabungan::statement() const {
    // The inner join leaves out an account whose member is missing from tm_anggota; "where true"
    // filters nothing itself.
    return {QStringLiteral("select right(s.norek_simp, 5) as norek, s.anggota_id, a.nama, a.alamat, s.norek_simp"),
            QStringLiteral("from ts_simp_m s join tm_anggota a on a.anggota_id = s.anggota_id where true")};
}
