// Keeps the store library non-empty until its sources exist.
