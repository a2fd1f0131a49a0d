-- The current payroll period: one row, held to one by its constant key so that two PCs' first
-- saves cannot leave two. nd is the year, yf the month 1 to 12 without a leading zero.
CREATE TABLE u_rscsh (
    id INTEGER DEFAULT 1 NOT NULL PRIMARY KEY CHECK (id = 1),
    nd VARCHAR(10),
    yf VARCHAR(10)
);
GO
-- Departments, posts and pay items; other tables copy their names, never their keys.
CREATE TABLE u_rsbm (
    u_id @ID@,
    bh VARCHAR(10),
    bmmc VARCHAR(36)
);
GO
CREATE TABLE u_rszw (
    u_id @ID@,
    zw VARCHAR(26),
    zwgz NUMERIC(12,2),
    bh VARCHAR(10)
);
GO
-- The pay item at position k in text order of bh owns the sheet's column xm<k>; flag "1" adds
-- its amount to the total, anything else deducts it.
CREATE TABLE u_rsgzxm (
    u_id @ID@,
    bh VARCHAR(10),
    gzxm VARCHAR(26),
    flag VARCHAR(1) DEFAULT '1' NOT NULL
);
GO
-- The staff; bm and zw hold the department's and the post's names. photo holds the picture
-- file's bytes as chosen, pic_flag "1" once one was stored.
CREATE TABLE u_rsygxx (
    u_id @ID@,
    bh VARCHAR(10),
    xm VARCHAR(16),
    xb VARCHAR(10),
    csrq TIMESTAMP(0),
    sfz VARCHAR(26),
    xl VARCHAR(16),
    bm VARCHAR(36),
    zw VARCHAR(26),
    rzsj TIMESTAMP(0),
    jtzz VARCHAR(36),
    jtdh VARCHAR(20),
    lxdh VARCHAR(20),
    bz VARCHAR(56),
    pic_flag VARCHAR(1),
    photo @BLOB@
);
GO
CREATE UNIQUE INDEX ux_u_rsygxx_bh ON u_rsygxx ((TRIM(bh))) WHERE TRIM(bh) <> '';
GO
-- The payroll sheets: one row per employee and period, the amounts by pay item column.
CREATE TABLE u_rsgzb (
    u_id @ID@,
    nd VARCHAR(10),
    yf VARCHAR(10),
    ygbh VARCHAR(10),
    xm VARCHAR(16),
    bm VARCHAR(36),
    xm1 NUMERIC(12,2),
    xm2 NUMERIC(12,2),
    xm3 NUMERIC(12,2),
    xm4 NUMERIC(12,2),
    xm5 NUMERIC(12,2),
    xm6 NUMERIC(12,2),
    xm7 NUMERIC(12,2),
    xm8 NUMERIC(12,2),
    xm9 NUMERIC(12,2),
    xm10 NUMERIC(12,2),
    xm11 NUMERIC(12,2),
    xm12 NUMERIC(12,2),
    xm13 NUMERIC(12,2),
    hj NUMERIC(12,2)
);
GO
CREATE UNIQUE INDEX ux_u_rsgzb_nd_yf_ygbh ON u_rsgzb(nd, yf, ygbh);
GO
