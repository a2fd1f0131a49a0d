-- The night audit lists the ended stays whose check-in lies in its range.
CREATE INDEX ix_入住历史表_入住时间 ON 客房客人入住历史表(入住时间);
GO
