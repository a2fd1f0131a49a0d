-- The one-card reports read a period of cash bills by their settling time and of top-ups by
-- their time.
CREATE INDEX ix_xy_jz_jdsj ON xy_jz(jdsj);
GO
CREATE INDEX ix_xy_hygl_hycz_rq ON xy_hygl_hycz(rq);
GO
