-- Injections are removed by a mark on their own row; their channels and results stay stored.
ALTER TABLE INJECTION ADD COLUMN REMOVED INTEGER NOT NULL DEFAULT 0;
