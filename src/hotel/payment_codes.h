#pragma once

// 付费方式 of a guest's account (客人信息表), as his settlement writes it.
namespace payment_codes {
enum Code { Cash = 1, SignBill = 2, Cheque = 3, BankCard = 5, StoredValue = 6, Joint = 7 };
} // namespace payment_codes
