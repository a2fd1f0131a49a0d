-- The cash systems' bills: headers (dh "K" + yymmdd + running number for one-card bills) and
-- their lines, joined by dh.
CREATE TABLE xy_jz (
    dh VARCHAR(50) NOT NULL PRIMARY KEY,
    zj NUMERIC(12,2),
    zk NUMERIC(12,2),
    zkhje NUMERIC(12,2),
    ss NUMERIC(12,2),
    czy VARCHAR(50),
    sj TIMESTAMP(0),
    bz VARCHAR(255),
    jjfs VARCHAR(50),
    jdsj TIMESTAMP(0),
    jbjh VARCHAR(10),
    gzdw VARCHAR(100),
    gzjz NUMERIC(12,2)
);
GO
CREATE TABLE xy_jzzd (
    dh VARCHAR(50) NOT NULL,
    sph VARCHAR(50),
    xfxm VARCHAR(50),
    dj NUMERIC(12,2),
    sl NUMERIC(12,2),
    xmzj NUMERIC(12,2),
    xfrq TIMESTAMP(0),
    czy VARCHAR(50),
    rzrq TIMESTAMP(0),
    syy VARCHAR(50),
    jjfs VARCHAR(50),
    jbjh VARCHAR(10),
    jc_flag VARCHAR(10)
);
GO
CREATE INDEX ix_xy_jzzd_dh ON xy_jzzd(dh);
GO
-- The cash systems' item categories and items (read here; sfgy '是': offered).
CREATE TABLE xy_splb (
    lbmc VARCHAR(50)
);
GO
CREATE TABLE xy_splb_spxmsz (
    xmbm VARCHAR(50),
    sfjs NUMERIC(12,1),
    xmlb VARCHAR(50),
    xmmc VARCHAR(50),
    xmjp VARCHAR(50),
    ysdj NUMERIC(12,1),
    sfgy VARCHAR(10)
);
GO
CREATE INDEX ix_xy_splb_spxmsz_xmbm ON xy_splb_spxmsz(xmbm);
GO
