-- Suppliers and requisition departments; the stock documents name them by mc, as text.
CREATE TABLE jd_kfghsb (
    u_id @ID@,
    mc VARCHAR(36),
    lxr VARCHAR(16),
    lxdh VARCHAR(26),
    czdh VARCHAR(26),
    dz VARCHAR(36),
    yb VARCHAR(10),
    bz VARCHAR(50)
);
GO
CREATE TABLE jd_kfllbmb (
    u_id @ID@,
    bh VARCHAR(10),
    mc VARCHAR(36),
    fzr VARCHAR(16)
);
GO
-- The goods list of the goods windows; nothing else refers to it.
CREATE TABLE u_spb (
    u_id @ID@,
    spmc VARCHAR(25),
    gg VARCHAR(10),
    cd VARCHAR(10),
    cjf VARCHAR(15)
);
GO
