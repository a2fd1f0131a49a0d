#pragma once

#include <QString>

// The product's identity, shown in start-up messages, the about box, reports and vouchers. The
// maker's details (company, area, telephone, web site, address, e-mail) are the ones a
// distributor of the program replaces with its own.
namespace build {
inline const QString kName = QStringLiteral("泰瑞宁酒店");
inline const QString kTitle = QStringLiteral("泰瑞宁酒店管理信息系统");
inline const QString kVersion = QStringLiteral("V1.0");

inline const QString kCompany = QStringLiteral("ORVA 软件");
inline const QString kArea = QStringLiteral("中国");
inline const QString kPhone = QStringLiteral("400-000-0000");
inline const QString kWebSite = QStringLiteral("www.orva.example");
inline const QString kAddress = QStringLiteral("中国浙江省杭州市");
inline const QString kEmail = QStringLiteral("support@orva.example");
} // namespace build
