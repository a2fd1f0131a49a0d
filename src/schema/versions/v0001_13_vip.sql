-- VIP customers: profile, habits, level, linked member card (hykh), points and photo.
CREATE TABLE u_vipkh (
    u_id @ID@,
    vipbh VARCHAR(16) NOT NULL UNIQUE,
    khmc VARCHAR(36),
    khdj VARCHAR(10),
    lb VARCHAR(10),
    csrq TIMESTAMP(0),
    xb VARCHAR(2),
    mc VARCHAR(10),
    jg VARCHAR(26),
    sfz VARCHAR(20),
    lxdh VARCHAR(20),
    qq VARCHAR(16),
    email VARCHAR(26),
    dwmc VARCHAR(26),
    dwdz VARCHAR(26),
    jtzz VARCHAR(26),
    ah VARCHAR(36),
    xf VARCHAR(36),
    zf VARCHAR(36),
    hykh VARCHAR(16),
    hyjb VARCHAR(10),
    ljjf INTEGER,
    ljxf NUMERIC(12,2),
    xfcs INTEGER,
    pic_flag VARCHAR(1),
    photo @BLOB@
);
GO
CREATE INDEX ix_u_vipkh_khmc_sfz ON u_vipkh(khmc, sfz);
GO
CREATE INDEX ix_u_vipkh_hykh ON u_vipkh(hykh);
GO
