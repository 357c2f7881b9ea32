-- Channels are removed by a mark on their own row, as injections are; their results stay stored.
ALTER TABLE CHROMATOGRAM ADD COLUMN REMOVED INTEGER NOT NULL DEFAULT 0;
