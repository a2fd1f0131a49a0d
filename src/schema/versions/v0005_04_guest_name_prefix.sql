-- The earlier-guest lookup reads guests by the beginning of the name (LIKE 'prefix%'): an index
-- each server can use for that (the embedded database's LIKE ignores letter case; the server's
-- own collation may not sort by bytes).
-- only: sqlite
CREATE INDEX ix_客人信息表_姓名_prefix ON 客人信息表(姓名 COLLATE NOCASE);
GO
-- only: postgres
CREATE INDEX ix_客人信息表_姓名_prefix ON 客人信息表(姓名 text_pattern_ops);
GO
