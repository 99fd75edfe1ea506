/*
 * Supplies the columns, keys and query with which the general TFlist shows the users and hands
 * back the chosen one.
 */
#include "admin/TFlistUser.h"

TFlistUser::TFlistUser(QWidget *owner) : TFlist(owner) {
    setObjectName(QStringLiteral("TFlistUser"));
    setWindowTitle(QStringLiteral("List User"));
    auto col = [](const char *field, const char *title, int width, const char *expr) {
        PickColumn c;
        c.field = QLatin1String(field);
        c.title = QLatin1String(title);
        c.width = width;
        c.expr = QLatin1String(expr);
        return c;
    };
    // Each field matches a result column of statement(), which is why Userid gets the alias UserId
    // there; expr names the same column through the table alias u.
    setColumns({col("UserId", "User Id", 12, "u.Userid"), col("UserName", "User Name", 27, "u.UserName"),
                col("HakAkses", "Hak Akses", 9, "u.HakAkses"), col("SuperUser", "Admin", 6, "u.SuperUser"),
                col("IpLogin", "Ip Login", 16, "u.IpLogin")});
    setStartSort(QStringLiteral("UserId"));
    setKeyField(QStringLiteral("UserId"));
    setReturnFields(QStringLiteral("UserId"), QStringLiteral("UserName"));
    resize(680, 440);
}

// The condition "where true" lets further conditions be joined with "and".
TFlist::Statement TFlistUser::statement() const {
    // The stored passwords are not read.
    return {QStringLiteral("select u.Userid as UserId, u.UserName, u.HakAkses, u.SuperUser, u.IpLogin"),
            QStringLiteral("from tuser u where true")};
}
