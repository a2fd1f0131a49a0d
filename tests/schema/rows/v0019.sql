-- A version-18 database in use: a VIP customer with points and a member card.
INSERT INTO u_vipkh (vipbh, khmc, khdj, lb, xb, sfz, hykh, ljjf, xfcs) VALUES ('261201001', '钱二', '一级', '个人', '男', '110101199001011234', 'K0001', 800, 0);
GO
