-- Nationalities offered at registration, and the hotel's home country (one row), the preset
-- nationality of every registration.
CREATE TABLE jd_gbb (
    gb VARCHAR(36) NOT NULL PRIMARY KEY,
    jc VARCHAR(16)
);
GO
CREATE TABLE jd_bgb (
    gb VARCHAR(36)
);
GO
INSERT INTO jd_gbb (gb, jc) VALUES ('中国', 'zg');
GO
INSERT INTO jd_bgb (gb) SELECT '中国' WHERE NOT EXISTS (SELECT 1 FROM jd_bgb);
GO
