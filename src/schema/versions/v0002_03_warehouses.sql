-- Warehouses; other tables name a warehouse by ckmc, as text.
CREATE TABLE jd_kfckb (
    u_id @ID@,
    bh VARCHAR(10),
    ckmc VARCHAR(26)
);
GO
