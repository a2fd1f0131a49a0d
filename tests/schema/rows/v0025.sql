-- A version-24 database in use: a business-centre service item and a charge on a room account,
-- and a cashier of the sauna's cash system.
INSERT INTO u_swsz (bh, xm) VALUES ('01', '复印');
GO
INSERT INTO u_swsf (krbh, krxm, fjmc, xm, je, jzfs, syy, rq) VALUES ('26-12-20001', '赵一', '301', '复印', 20.50, '2', 'admin', '2026-12-20 10:00:00');
GO
INSERT INTO A_OPERLOGIN (opername) VALUES ('桑拿收银01');
GO
